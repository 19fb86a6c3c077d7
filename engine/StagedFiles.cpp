#include "StagedFiles.h"
#include "../platform/Platform.h"

namespace ZovAudio
{

namespace
{
    const juce::String stagedSuffix (".zov-new"), asideSuffix (".zov-old");

    // Everything up to and including target `failed` is taken back.
    juce::Result failAt (const juce::Array<juce::File>& targets, const juce::Array<bool>& hadOld, int failed, const juce::File& target)
    {
        juce::Array<juce::File> done;

        for (int i = 0; i <= failed; ++i)
            done.add (targets[i]);

        StagedFiles::undo (done, hadOld);
        return juce::Result::fail ("Could not replace " + target.getFullPathName() + ": it is in use or cannot be written");
    }
}

bool StagedFiles::removeFile (const juce::File& file)
{
    // A moved file keeps its attributes: a read-only old one (such as the icon) must still go.
    file.setReadOnly (false);
    return file.deleteFile();
}

juce::File StagedFiles::stagedFor (const juce::File& target)
{
    return target.getSiblingFile (target.getFileName() + stagedSuffix);
}

juce::File StagedFiles::asideFor (const juce::File& target)
{
    return target.getSiblingFile (target.getFileName() + asideSuffix);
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

void StagedFiles::discard (const juce::Array<juce::File>& targets)
{
    for (auto& target : targets)
        StagedFiles::removeFile (stagedFor (target));
}

juce::Array<bool> StagedFiles::whichExist (const juce::Array<juce::File>& targets)
{
    juce::Array<bool> exist;

    for (auto& target : targets)
        exist.add (target.existsAsFile());

    return exist;
}

juce::Result StagedFiles::swapIn (const juce::Array<juce::File>& targets, const juce::Array<bool>& hadOld,
                                  const std::function<void (int)>& afterEach)
{
    for (int i = 0; i < targets.size(); ++i)
    {
        auto& target = targets.getReference (i);
        auto aside = asideFor (target);

        auto& platform = Platform::get();

        // Left by an earlier run that was stopped: its old file is no longer needed.
        if (hadOld[i] && aside.exists() && ! StagedFiles::removeFile (aside))
            return failAt (targets, hadOld, i, target);

        if ((hadOld[i] && ! platform.renameFile (target, aside)) || ! platform.renameFile (stagedFor (target), target))
            return failAt (targets, hadOld, i, target);

        if (afterEach)
            afterEach (i + 1);
    }

    return juce::Result::ok();
}

void StagedFiles::removeAside (const juce::Array<juce::File>& targets, const juce::Array<bool>& hadOld,
                               const std::function<void (const juce::File&)>& stillHeld)
{
    for (int i = 0; i < targets.size(); ++i)
    {
        auto aside = asideFor (targets[i]);

        if (hadOld[i] && aside.exists() && ! StagedFiles::removeFile (aside) && stillHeld)
            stillHeld (aside);
    }
}

void StagedFiles::undo (const juce::Array<juce::File>& targets, const juce::Array<bool>& hadOld)
{
    for (int i = 0; i < targets.size(); ++i)
    {
        auto& target = targets.getReference (i);
        auto staged = stagedFor (target), aside = asideFor (target);

        // The new file is in place when its staged name is gone.
        if (target.existsAsFile() && ! staged.exists() && (! hadOld[i] || aside.existsAsFile()))
            target.moveFileTo (staged);

        if (hadOld[i] && aside.existsAsFile() && ! target.exists())
            aside.moveFileTo (target);
    }
}

}   // namespace ZovAudio
