#include "StagedFiles.h"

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

        // Left by an earlier run that was stopped: its old file is no longer needed.
        if (hadOld[i] && aside.exists() && ! removeFile (aside))
            return failAt (targets, hadOld, i, target);

        if ((hadOld[i] && ! target.moveFileTo (aside)) || ! stagedFor (target).moveFileTo (target))
            return failAt (targets, hadOld, i, target);

        if (afterEach)
            afterEach (i + 1);
    }

    return juce::Result::ok();
}

void StagedFiles::removeAside (const juce::Array<juce::File>& targets, const std::function<void (const juce::File&)>& stillHeld)
{
    for (auto& target : targets)
    {
        auto aside = asideFor (target);

        if (aside.exists() && ! removeFile (aside) && stillHeld)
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
juce::String StagingJournal::toText (const std::function<juce::String (const juce::File&)>& nativePath) const
{
    juce::String text;
    text << "stage\t" << (stage == Stage::swapped ? "swapped" : "swapping") << "\n";

    for (int i = 0; i < targets.size(); ++i)
        text << "target\t" << (hadOld[i] ? "1" : "0") << "\t" << nativePath (targets[i]) << "\n";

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
            hasStage = parts[1] == "swapping" || parts[1] == "swapped";
            journal.stage = parts[1] == "swapped" ? Stage::swapped : Stage::swapping;
        }
        else if (parts.size() == 3 && parts[0] == "target" && parts[2].isNotEmpty())
        {
            journal.targets.add (fileFor (parts[2]));
            journal.hadOld.add (parts[1] == "1");
        }
    }

    return hasStage ? std::optional<StagingJournal> (journal) : std::nullopt;
}

juce::String StagingJournal::recover (const std::function<void (const juce::File&)>& stillHeld) const
{
    if (stage == Stage::swapped)
    {
        StagedFiles::removeAside (targets, stillHeld);
        return "An interrupted installation had put every new file in place: it is finished now.";
    }

    StagedFiles::undo (targets, hadOld);
    StagedFiles::discard (targets);
    return "An interrupted installation was undone: every file is as it was before it.";
}

}   // namespace ZovAudio
