#include "Journal.h"
#include "EmptyFolders.h"
#include "RunFiles.h"
#include "StagedFiles.h"
#include "../platform/Disk.h"

namespace ZovAudio
{

//==============================================================================
namespace
{
    // Indexed by the Stage value when writing and cast back to it when reading, so the order here
    // must match the enum's.
    const char* const stageNames[] = { "writing", "swapping", "swapped" };
}

// Shared by toText and note, so a line added during the run reads back just like one written with
// the whole journal.
juce::String StagingJournal::lineFor (const juce::String& nativePath, bool isFolder)
{
    return juce::String (isFolder ? "made\t" : "staged\t") + nativePath + "\n";
}

juce::String StagingJournal::toText (const std::function<juce::String (const juce::File&)>& nativePath) const
{
    juce::String text;
    text << "stage\t" << stageNames[(int) stage] << "\n";

    for (auto& staging : targets)
        text << (staging.wholeFolder ? "folder\t" : "target\t") << (staging.hadOld ? "1" : "0") << "\t" << nativePath (staging.target)
             << "\t" << staging.object << "\n";

    for (auto& file : staged)
        text << lineFor (nativePath (file), false);

    for (auto& folder : made)
        text << lineFor (nativePath (folder), true);

    return text;
}

std::optional<StagingJournal> StagingJournal::fromText (const juce::String& text,
                                                        const std::function<juce::File (const juce::String&)>& fileOfPath)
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
        else if ((parts.size() == 3 || parts.size() == 4) && (parts[0] == "target" || parts[0] == "folder") && parts[2].isNotEmpty())
        {
            const bool folder = parts[0] == "folder";
            // A folder written whole was never there before.
            journal.targets.add ({ fileOfPath (parts[2]), parts[1] == "1" && ! folder, folder, parts[3] });
        }
        else if (parts.size() == 2 && parts[0] == "staged" && parts[1].isNotEmpty())
        {
            journal.staged.add (fileOfPath (parts[1]));
        }
        else if (parts.size() == 2 && parts[0] == "made" && parts[1].isNotEmpty())
        {
            journal.made.add (fileOfPath (parts[1]));
        }
    }

    return hasStage ? std::optional<StagingJournal> (journal) : std::nullopt;
}

juce::String StagingJournal::recover (const std::function<void (const juce::File&)>& stillHeld) const
{
    if (stage == Stage::swapped)
    {
        StagedFiles::removeAside (targets, stillHeld);
        StagedFiles::removeMarks (targets);
        return "An interrupted installation had put every new file in place: it is finished now.";
    }

    StagedFiles::undo (targets);
    auto left = StagedFiles::discard (targets);

    // Only what carries the staged name is the run's own.
    for (auto& file : staged)
        if (StagedFiles::isStagedName (file) && Disk::exists (file) && ! StagedFiles::removeStaged (file))
            left.addIfNotAlreadyThere (file);

    EmptyFolders::removeIfEmpty (made);

    juce::StringArray lines (stage == Stage::writing ? "An interrupted installation had not replaced any file yet: what it had written is removed."
                                                     : "An interrupted installation was undone: every file is as it was before it.");

    for (auto& file : left)
        lines.add (StagedFiles::leftBehind (file));

    return lines.joinIntoString ("\n");
}

//==============================================================================
JournalFile::JournalFile (juce::File journalFile, EntryKey key, Platform& p)
    : file (std::move (journalFile)),
      entryKey (std::move (key)),
      platform (p)
{
}

std::optional<juce::File> journalNamedIn (const EntryKey& entryKey, Platform& platform)
{
    auto path = entryKey.isEmpty() ? std::nullopt : platform.getRegistryString (entryKey.hive, entryKey.path, journalValueName);

    if (! path.has_value() || path->isEmpty())
        return std::nullopt;

    return platform.fileForPath (*path);
}

// open may have created the key just to hold the journal's path. A key without a DisplayName is no
// installed product's entry, so it goes with the value; if the value is not there, the key is left
// alone.
void forgetJournal (const EntryKey& entryKey, Platform& platform)
{
    if (entryKey.isEmpty() || ! platform.getRegistryString (entryKey.hive, entryKey.path, journalValueName).has_value())
        return;

    platform.deleteRegistryValue (entryKey.hive, entryKey.path, journalValueName);

    if (! platform.getRegistryString (entryKey.hive, entryKey.path, "DisplayName").has_value())
        platform.deleteRegistryKey (entryKey.hive, entryKey.path);
}

bool JournalFile::open (const juce::Array<juce::File>& madeForIt)
{
    // Closes a journal still open from before, so that its file can be removed and made anew.
    out.reset();

    StagingJournal journal;
    journal.made = madeForIt;
    auto opened = juce::Result::ok();

    // Made new, never written through whatever had its name.
    if (RunFiles::remove (file))
        out = platform.createFile (file, opened);

    // Lets a later run find the journal even when its uninstaller folder differs. This comes
    // before the first text: a kill in between leaves an empty file, which has no stage and is
    // simply removed by the next run.
    if (! entryKey.isEmpty() && platform.createRegistryKey (entryKey.hive, entryKey.path))
        platform.setRegistryString (entryKey.hive, entryKey.path, journalValueName, platform.nativePathOf (file));

    if (out == nullptr || ! append (journal.toText ([this] (const juce::File& f) { return platform.nativePathOf (f); })))
    {
        out.reset();
        return false;
    }

    return true;
}

void JournalFile::note (const juce::File& path, bool isFolder)
{
    // Nothing is noted before open succeeds or after write, which closes the stream.
    if (out == nullptr)
        return;

    append (StagingJournal::lineFor (platform.nativePathOf (path), isFolder));
}

// Needs an open stream; both callers check `out` first. The byte count leaves out the terminating
// zero, so the lines follow each other directly.
bool JournalFile::append (const juce::String& text)
{
    // Straight to the system, as each line must be there if the run is killed after it.
    return out->write (text.toRawUTF8(), text.getNumBytesAsUTF8()).wasOk();
}

bool JournalFile::write (const StagingJournal& journal)
{
    // The stream must let go of the file before it is replaced. From here on the file holds the
    // full state given, and note adds nothing until open is called again.
    out.reset();
    auto text = journal.toText ([this] (const juce::File& f) { return platform.nativePathOf (f); });
    return RunFiles::replace (file, juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()));
}

void JournalFile::remove()
{
    out.reset();
    // File first, registry value second: a kill in between leaves a name without a file, which
    // recovery skips. The other way round, a journal could stay behind with nothing pointing to
    // it.
    RunFiles::remove (file);
    forgetJournal (entryKey, platform);
}

//==============================================================================
namespace
{
    // What the record says was written there is not known to hold any more: the killed run may
    // have put its own file in place.
    void adopt (InstallRecord::Object& object, const juce::String& file, InstallRecord& installed)
    {
        installed.forgetWhatWasWritten (file);
        object.files.addIfNotAlreadyThere (file);
    }

    // The killed run's files are in place, but its record may not have been written: they count
    // as installed.
    void adoptFilesOf (const StagingJournal& journal, InstallRecord& installed, Platform& platform)
    {
        for (auto& staging : journal.targets)
        {
            auto& object = installed.objectNamed (staging.object.isNotEmpty() ? staging.object : juce::String ("An interrupted installation"));

            // A folder written whole: it and all it holds (no link is followed), when it carries
            // the mark of a run's own (a journal could name another vendor's folder).
            if (staging.wholeFolder)
            {
                auto& folder = staging.target;

                if (platform.leadsThroughLink (folder.getParentDirectory(), folder) || ! Disk::isFile (StagedFiles::markOf (folder)))
                    continue;

                object.folders.addIfNotAlreadyThere (platform.nativePathOf (folder));

                for (auto& item : Disk::childrenOf (folder, true))
                {
                    if (Disk::isLink (item) || item == StagedFiles::markOf (folder))
                        continue;

                    if (Disk::isFolder (item))
                        object.folders.addIfNotAlreadyThere (platform.nativePathOf (item));
                    else
                        adopt (object, platform.nativePathOf (item), installed);
                }
            }
            else
            {
                adopt (object, platform.nativePathOf (staging.target), installed);
            }

            for (auto& folder : journal.made)
                if (staging.target.isAChildOf (folder))
                    object.folders.addIfNotAlreadyThere (platform.nativePathOf (folder));
        }
    }
}

juce::StringArray recoverInterruptedRuns (const juce::Array<juce::File>& journals, InstallRecord& installed, Platform& platform,
                                          const std::function<StagingJournal (const StagingJournal&)>& trustedPart,
                                          const std::function<void (const juce::File&)>& stillHeld)
{
    juce::StringArray lines;

    for (auto& file : journals)
    {
        if (! Disk::isFile (file))
            continue;

        // A journal is a few lines a file: anything far larger is not one.
        auto read = Disk::sizeOf (file) < 64 * 1024 * 1024
                        ? StagingJournal::fromText (Disk::textOf (file), [&platform] (const juce::String& path) { return platform.fileForPath (path); })
                        : std::nullopt;

        // What is not a journal is not the run's to remove either.
        if (! read.has_value())
        {
            lines.add ("Ignoring " + platform.nativePathOf (file) + ": it is no journal of an installation, and it stays as it is.");
            continue;
        }

        auto journal = trustedPart (*read);

        // Adopted first: a folder put in place whole shows it is the run's by its mark, which
        // finishing the run takes away.
        if (journal.stage == StagingJournal::Stage::swapped)
            adoptFilesOf (journal, installed, platform);

        lines.add (journal.recover (stillHeld));
        RunFiles::remove (file);

        // The journal's own folder too, when the killed run made it and nothing else is in it.
        EmptyFolders::removeIfEmpty (journal.made);
    }

    return lines;
}

}   // namespace ZovAudio
