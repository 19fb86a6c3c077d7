#pragma once

// The duties of this step (see docs/the-house.md, "The duties of a step")
//   reads:      the plan's journal and entry key; the platform: native paths, the registry (the
//               journal the entry names); the disk: journals a killed run left (below 64 MiB)
//   writes:     the journal file, made new, appended to, replaced whole and removed (RunFiles); the
//               entry key's "ZovInstallationJournal" value while it exists (a key holding no entry goes
//               with it); recovering a killed run: its staged names removed or its old files back,
//               or its aside names and marks removed, its empty made folders removed, a finished
//               run's files added to the installed record (in memory); log lines
//   on failure: open() and write() answer false and the run decides (no swap without a journal);
//               a file that does not read as a journal stays as it is and is named in the log

#include "InstallRecord.h"
#include "StagedTarget.h"
#include "UninstallRegistryEntry.h"
#include "../platform/Platform.h"

#include <optional>

namespace ZovAudio
{

/** What a run is doing to its targets, kept in a small file beside the install record from
    before its first file is written until its last old file is gone, so that the next run can
    finish or undo what a killed run left. Text, one item a line: "stage"; "target" lines (whether
    an old file was there, "1" or "0", the native path and the object it belongs to) and "folder"
    lines (the same for a folder written whole under its staged name, never there before);
    "staged" lines (a file, or a folder with all it holds, written under its staged name) and
    "made" lines (a folder the run made), in the order they happened. */
struct StagingJournal
{
    enum class Stage
    {
        writing,    // files are being written under their staged names: undo = remove them
        swapping,   // targets are being replaced: undo = put every old file back, remove the new
        swapped     // every target is new: finish = remove the old files (the entry may still be the old one's)
    };

    Stage stage = Stage::writing;
    juce::Array<StagedTarget> targets;   // a "folder" line each one written whole, a "target" line the others
    juce::Array<juce::File> staged, made;

    juce::String toText (const std::function<juce::String (const juce::File&)>& nativePath) const;
    static std::optional<StagingJournal> fromText (const juce::String& text,
                                                   const std::function<juce::File (const juce::String&)>& fileOfPath);

    /** The journal's line for a file about to be written under its staged name, or a folder about
        to be made: appended as the run goes. */
    static juce::String lineFor (const juce::String& nativePath, bool isFolder);

    /** What the next run does with it: a run that stopped before its swap finished is undone, one
        whose swap finished is finished. Only files under a staged name are removed, and made
        folders only when empty. Returns a line for the log. */
    juce::String recover (const std::function<void (const juce::File&)>& stillHeld) const;
};

/** A run's journal on disk, from before the run writes its first file or folder until its entry
    names the new files: opened with the folders made for it, appended to as each staged file and
    made folder comes, written whole before the swap and after it, removed at the end. */
class JournalFile
{
public:
    /** With an `entryKey` (the product's key in the list of installed programs), where the
        journal is goes there too while it exists (see journalNamedIn). */
    JournalFile (juce::File file, EntryKey entryKey, Platform& platform);

    /** Opens it afresh, naming `madeForIt` (the folders made to hold it) as made. False when it
        cannot be written: the run goes on, and a journal that still cannot be written before the
        swap stops the run there. */
    bool open (const juce::Array<juce::File>& madeForIt);

    /** Notes a file about to be written under its staged name, or a folder about to be made. */
    void note (const juce::File& path, bool isFolder);

    /** Replaces the whole journal by `journal` (the swap's stages); false when it could not be. */
    bool write (const StagingJournal& journal);

    /** The run is done, or undone: the journal goes. */
    void remove();

    const juce::File& getFile() const { return file; }

private:
    juce::File file;
    EntryKey entryKey;
    Platform& platform;
    std::unique_ptr<Platform::NewFile> out;

    bool append (const juce::String& text);
};

/** Where a run's journal is, as a value of the product's entry key, so a run with another
    uninstaller folder finds it, and the uninstaller sees that an installation was cut short. For
    everyone only administrators write there; for the current user alone any program of the user
    does, so a run reads the journal it names only at a journal's name in a folder the scope's
    uninstaller may have (see isUninstallerFolderOf), like the path of any record line. */
constexpr const char* journalValueName = "ZovInstallationJournal";

/** The journal the entry key names, if any. */
std::optional<juce::File> journalNamedIn (const EntryKey& entryKey, Platform& platform);

/** The entry key no longer names a journal; a key that holds no entry (a first installation's,
    cut short) goes with it. */
void forgetJournal (const EntryKey& entryKey, Platform& platform);

/** What the next run does with the journals a killed run left (each of `journals` that exists):
    undoes a run that stopped before its swap finished, finishes one whose swap finished, and
    adds a finished run's files to `installed` (the installed version's record), so that this run
    replaces or removes them as the installed version's own. Only what `trustedPart` keeps of a
    journal is acted on (a journal lies where it could have been planted). A file that does not
    read as a journal is left as it is, and named in the log. Files that a program still holds go
    to `stillHeld`. Returns the lines for the log. */
juce::StringArray recoverInterruptedRuns (const juce::Array<juce::File>& journals, InstallRecord& installed, Platform& platform,
                                          const std::function<StagingJournal (const StagingJournal&)>& trustedPart,
                                          const std::function<void (const juce::File&)>& stillHeld);

}   // namespace ZovAudio
