#pragma once

#include "ZipDirectory.h"

#include <map>
#include <optional>

namespace ZovAudio
{

/** What an installation put on the machine, object by object: the files it wrote and the
    folders it made (that were not there before). The uninstaller removes exactly this, and
    nothing else. Paths are native ("C:\\Program Files\\...").

    On disk it is UTF-8 text, a line per item, each a kind and a value split by a tab:
    "product", "version", then per object "object" followed by its "installedTo", "file" and
    "folder" lines (folders parents first). A "written" line after a file line holds that file's
    size and CRC-32 as written ("written\t<bytes>\t<8 hex digits>"): while the file still has
    them it is the installation's own. A line of another kind is ignored, so a release that
    knows no "written" line reads the rest as before. */
struct InstallRecord
{
    struct Object
    {
        juce::String name;
        juce::String installedTo;   // the object's folder as the run had it (manifest form, "C:/...")
        juce::StringArray files, folders;

        /** By path as in `files`: each file's size and CRC-32 as written. A file without one (a
            record of an earlier release, a file a cut-short run left) is not known to be unchanged. */
        std::map<juce::String, SizeAndCrc> written;

        /** Adds `file` with what it held as written, if known. */
        void addFile (const juce::String& file, std::optional<SizeAndCrc> check);
    };

    juce::String product, version;
    std::vector<Object> objects;

    /** The object named `name`, added at the end when it is not there yet. */
    Object& objectNamed (const juce::String& name);

    /** The object named `name`, or nullptr. */
    const Object* find (const juce::String& name) const;

    /** Every file of every object, in order, each once. */
    juce::StringArray allFiles() const;

    /** The size and CRC-32 `file` (as the record spells it) had as written, if the record knows them. */
    std::optional<SizeAndCrc> writtenCheckOf (const juce::String& file) const;

    /** Forgets the size and CRC-32 of `file` in every object: it may hold something else now. */
    void forgetWhatWasWritten (const juce::String& file);

    /** Every folder of every object, each once, deepest first (the order they can be removed in). */
    juce::StringArray foldersDeepestFirst() const;

    /** Adds what `older` recorded and `stillThere` says is still on the machine, where this record
        does not have it yet: an item of an object this run did not install stays recorded until
        it is removed. */
    void keepWhatRemainsOf (const InstallRecord& older, const std::function<bool (const juce::String&)>& stillThere);

    /** What an update, a repair or a downgrade leaves of an older installation once the objects
        that `replaced` names have been written anew: their files and folders in `older` that this
        record does not hold. Folders deepest first. */
    struct LeftBehind
    {
        juce::StringArray files, folders;
    };

    LeftBehind leftBehindFrom (const InstallRecord& older, const std::function<bool (const juce::String& objectName)>& replaced) const;

    juce::String toText() const;
    static InstallRecord fromText (const juce::String& text);
};

/** True while `file` is a plain file of `check`'s size whose bytes have its CRC-32: what the
    installation wrote, unchanged since. */
bool isStillAsWritten (const juce::File& file, SizeAndCrc check);

/** Where the record of an installation lives: beside its uninstaller script. */
juce::File installRecordFileFor (const juce::File& uninstallerScript);

/** Where a run keeps its journal while it puts files in place: beside the record. */
juce::File journalFileFor (const juce::File& uninstaller);

/** True for a file with the name journalFileFor gives: the only name a journal is read at. */
bool hasJournalName (const juce::File& file);

}   // namespace ZovAudio
