#include "StagedFiles.h"
#include "../platform/Platform.h"

namespace ZovAudio
{

namespace
{
    const juce::String stagedSuffix (".zov-new"), asideSuffix (".zov-old");

    // A moved file keeps its attributes: a read-only old one (such as the icon) must still go.
    bool removeFile (const juce::File& file)
    {
        file.setReadOnly (false);
        return file.deleteFile();
    }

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

juce::File StagedFiles::stagedFor (const juce::File& target)
{
    return target.getSiblingFile (target.getFileName() + stagedSuffix);
}

juce::File StagedFiles::asideFor (const juce::File& target)
{
    return target.getSiblingFile (target.getFileName() + asideSuffix);
}

juce::File StagedFiles::targetOf (const juce::File& staged)
{
    auto name = staged.getFileName();
    return name.endsWith (stagedSuffix) ? staged.getSiblingFile (name.dropLastCharacters (stagedSuffix.length())) : staged;
}

void StagedFiles::discard (const juce::Array<juce::File>& targets)
{
    for (auto& target : targets)
        removeFile (stagedFor (target));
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
        if (hadOld[i] && aside.exists() && ! removeFile (aside))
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

        if (hadOld[i] && aside.exists() && ! removeFile (aside) && stillHeld)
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

//==============================================================================
namespace
{
    const char* const stageNames[] = { "writing", "swapping", "swapped" };
}

juce::String StagingJournal::lineFor (const juce::String& nativePath, bool isFolder)
{
    return juce::String (isFolder ? "made\t" : "staged\t") + nativePath + "\n";
}

juce::String StagingJournal::toText (const std::function<juce::String (const juce::File&)>& nativePath) const
{
    juce::String text;
    text << "stage\t" << stageNames[(int) stage] << "\n";

    for (int i = 0; i < targets.size(); ++i)
        text << "target\t" << (hadOld[i] ? "1" : "0") << "\t" << nativePath (targets[i]) << "\t" << objects[i] << "\n";

    for (auto& file : staged)
        text << lineFor (nativePath (file), false);

    for (auto& folder : made)
        text << lineFor (nativePath (folder), true);

    return text;
}

std::optional<StagingJournal> StagingJournal::fromText (const juce::String& text,
                                                        const std::function<juce::File (const juce::String&)>& fileFor)
{
    StagingJournal journal;
    bool hasStage = false;

    for (auto& line : juce::StringArray::fromLines (text))
    {
        auto parts = juce::StringArray::fromTokens (line, "\t", {});

        if (parts.size() == 2 && parts[0] == "stage")
        {
            for (int i = 0; i < 3; ++i)
            {
                if (parts[1] == stageNames[i])
                {
                    hasStage = true;
                    journal.stage = (Stage) i;
                }
            }
        }
        else if ((parts.size() == 3 || parts.size() == 4) && parts[0] == "target" && parts[2].isNotEmpty())
        {
            journal.targets.add (fileFor (parts[2]));
            journal.hadOld.add (parts[1] == "1");
            journal.objects.add (parts[3]);
        }
        else if (parts.size() == 2 && parts[0] == "staged" && parts[1].isNotEmpty())
        {
            journal.staged.add (fileFor (parts[1]));
        }
        else if (parts.size() == 2 && parts[0] == "made" && parts[1].isNotEmpty())
        {
            journal.made.add (fileFor (parts[1]));
        }
    }

    return hasStage ? std::optional<StagingJournal> (journal) : std::nullopt;
}

juce::String StagingJournal::recover (const std::function<void (const juce::File&)>& stillHeld) const
{
    if (stage == Stage::swapped)
    {
        StagedFiles::removeAside (targets, hadOld, stillHeld);
        return "An interrupted installation had put every new file in place: it is finished now.";
    }

    StagedFiles::undo (targets, hadOld);
    StagedFiles::discard (targets);

    // Only what carries the staged name is the run's own.
    for (auto& file : staged)
        if (file.getFileName().endsWith (stagedSuffix) && file.existsAsFile())
            removeFile (file);

    for (int i = made.size(); --i >= 0;)
        if (made.getReference (i).isDirectory())
            made.getReference (i).deleteFile();   // fails, as it should, on a folder that is not empty

    return stage == Stage::writing ? "An interrupted installation had not replaced any file yet: what it had written is removed."
                                   : "An interrupted installation was undone: every file is as it was before it.";
}

}   // namespace ZovAudio
