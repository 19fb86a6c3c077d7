#include "StagedFiles.h"
#include "RunFiles.h"
#include "../platform/Disk.h"

namespace ZovAudio
{

namespace
{
    const juce::String stagedSuffix (".zov-new"), asideSuffix (".zov-old"), markName (".zov-whole");

    // Everything before target `failed`, and that one too when `touched`, is taken back.
    juce::Result failAt (const juce::Array<StagedTarget>& targets, int failed, bool touched, const juce::String& reason)
    {
        juce::Array<StagedTarget> done;

        for (int i = 0; i < failed + (touched ? 1 : 0); ++i)
            done.add (targets[i]);

        StagedFiles::undo (done);
        return juce::Result::fail (reason);
    }

    // A folder's rename fails while any program has a file in it open: on Windows a virus
    // scanner looks at the files just written, briefly. It is tried again for a while before the
    // whole swap is taken back.
    bool moveFolderWhenFree (const juce::File& from, const juce::File& to)
    {
        for (int waitMs = 50;; waitMs *= 2)
        {
            if (RunFiles::moveFolder (from, to))
                return true;

            if (waitMs > 800 || ! Disk::isFolder (from) || Disk::exists (to) || Disk::isLink (to))
                return false;

            juce::Thread::sleep (waitMs);
        }
    }

    bool moveStaged (const juce::File& from, const juce::File& to, bool folder)
    {
        return folder ? moveFolderWhenFree (from, to) : RunFiles::move (from, to);
    }
}

juce::String StagedFiles::inTheWay (const juce::File& file)
{
    return file.getFullPathName() + " is in the way. It was left as it is: move it elsewhere and run the installer again";
}

bool StagedFiles::removeFile (const juce::File& file)
{
    // A moved file keeps its attributes: a read-only old one (such as the icon) must still go.
    return RunFiles::remove (file);
}

juce::File StagedFiles::stagedFor (const juce::File& target)
{
    return target.getSiblingFile (target.getFileName() + stagedSuffix);
}

juce::File StagedFiles::asideFor (const juce::File& target)
{
    return target.getSiblingFile (target.getFileName() + asideSuffix);
}

juce::File StagedFiles::markOf (const juce::File& folder)
{
    return folder.getChildFile (markName);
}

bool StagedFiles::isStagedName (const juce::File& file)
{
    return file.getFileName().endsWith (stagedSuffix);
}

juce::File StagedFiles::targetForStaged (const juce::File& staged)
{
    auto name = staged.getFileName();
    return name.endsWith (stagedSuffix) ? staged.getSiblingFile (name.dropLastCharacters (stagedSuffix.length())) : staged;
}

juce::Array<juce::File> StagedFiles::discard (const juce::Array<StagedTarget>& targets)
{
    juce::Array<juce::File> left;

    for (auto& staging : targets)
    {
        auto staged = stagedFor (staging.target);

        if (! (staging.wholeFolder ? RunFiles::removeFolder (staged) : StagedFiles::removeFile (staged)))
            left.add (staged);
    }

    return left;
}

bool StagedFiles::removeStaged (const juce::File& staged)
{
    if (Disk::isFolder (staged) && ! Disk::isLink (staged))
        return RunFiles::removeFolder (staged);

    return StagedFiles::removeFile (staged);
}

juce::String StagedFiles::leftBehind (const juce::File& staged)
{
    return "Could not remove " + staged.getFullPathName() + ", which the installer wrote and nothing uses: delete it yourself.";
}

void StagedFiles::noteOldFiles (juce::Array<StagedTarget>& targets)
{
    for (auto& staging : targets)
        staging.hadOld = Disk::isFile (staging.target);
}

juce::Result StagedFiles::swapIn (const juce::Array<StagedTarget>& targets, const std::function<void (int)>& afterEach)
{
    for (int i = 0; i < targets.size(); ++i)
    {
        auto& staging = targets.getReference (i);
        auto& target = staging.target;
        auto aside = asideFor (target);

        // What an interrupted run left there the next run took away first: anything still there
        // is not the installer's, and stays as it is.
        if (staging.hadOld && Disk::exists (aside))
            return failAt (targets, i, false, "Could not replace " + target.getFullPathName() + ": " + inTheWay (aside));

        if ((staging.hadOld && ! RunFiles::move (target, aside)) || ! moveStaged (stagedFor (target), target, staging.wholeFolder))
            return failAt (targets, i, true, "Could not replace " + target.getFullPathName() + ": it is in use or cannot be written");

        if (afterEach)
            afterEach (i + 1);
    }

    return juce::Result::ok();
}

void StagedFiles::removeAside (const juce::Array<StagedTarget>& targets, const std::function<void (const juce::File&)>& stillHeld)
{
    for (auto& staging : targets)
    {
        auto aside = asideFor (staging.target);

        if (staging.hadOld && Disk::exists (aside) && ! StagedFiles::removeFile (aside) && stillHeld)
            stillHeld (aside);
    }
}

void StagedFiles::removeMarks (const juce::Array<StagedTarget>& targets)
{
    for (auto& staging : targets)
        if (staging.wholeFolder)
            StagedFiles::removeFile (markOf (staging.target));
}

void StagedFiles::undo (const juce::Array<StagedTarget>& targets)
{
    for (auto& staging : targets)
    {
        auto& target = staging.target;
        auto staged = stagedFor (target), aside = asideFor (target);

        // A folder written whole was not there before: one with the mark is the new one.
        if (staging.wholeFolder)
        {
            if (Disk::isFolder (target) && ! Disk::exists (staged) && Disk::isFile (markOf (target)))
                RunFiles::moveFolder (target, staged);

            continue;
        }

        // The new file is in place when its staged name is gone.
        if (Disk::isFile (target) && ! Disk::exists (staged) && (! staging.hadOld || Disk::isFile (aside)))
            RunFiles::move (target, staged);

        if (staging.hadOld && Disk::isFile (aside) && ! Disk::exists (target))
            RunFiles::move (aside, target);
    }
}

}   // namespace ZovAudio
