#pragma once

// The duties of this step (see docs/the-house.md, "The duties of a step")
//   reads:      one entry of the payload ZIP and its directory; the disk: what is at each name, and
//               links on the way below the extraction's folder
//   writes:     the folders missing on the way (RunFiles), a ".zov-whole" mark in a folder staged
//               whole, the entry's file through FileWriter; the witness hears of each first
//   on failure: the result says why; the mismatched file removed, and removeAll() takes back every
//               file and made folder of the extraction

#include "FileWriter.h"
#include "WholeFolders.h"
#include "ZipDirectory.h"

#include <map>
#include <optional>
#include <set>

namespace ZovAudio
{

/** What one object's extraction put on disk, so that a failure can take it back: the files it
    wrote and the folders it created, removed in reverse order (a folder only while empty, so
    nothing that was there before is touched). */
class WrittenPaths
{
public:
    /** Creates `folder` and any missing folders above it, remembering the ones it made. */
    juce::Result createFolder (const juce::File& folder);

    void fileWritten (const juce::File& file) { files.add (file); }

    /** The size and CRC-32 that `file` (as handed to the writer) was checked against: what the
        install record keeps, so that a later run removes it only while it is still that. */
    void fileChecked (const juce::File& file, SizeAndCrc check) { checks[file.getFullPathName()] = check; }
    std::optional<SizeAndCrc> checkOf (const juce::File& file) const
    {
        auto found = checks.find (file.getFullPathName());
        return found != checks.end() ? std::optional<SizeAndCrc> (found->second) : std::nullopt;
    }

    /** Told of a path just before it is put on disk (a staged file, a folder made), so that a
        journal can name what a run that was killed left. */
    using Witness = std::function<void (const juce::File& path, bool isFolder)>;
    void tellBeforeWriting (Witness newWitness) { witness = std::move (newWitness); }
    void aboutToWrite (const juce::File& path, bool isFolder) const
    {
        if (witness)
            witness (path, isFolder);
    }

    /** Files go beside their targets under their staged names (see StagedFiles), to be put in
        place together once the whole run is written. */
    void writeStaged (bool staged) { staging = staged; }
    bool isStaging() const { return staging; }

    /** While staging, a top-level folder of the extraction that is not there yet is written whole
        (see WholeFolders), its files under their own names, with no journal line of their own:
        the staged folder's line stands for all it holds. */
    void stageFoldersWhole (WholeFolders* shared) { wholeFolders = shared; }
    WholeFolders* getWholeFolders() const { return wholeFolders; }

    /** Notes that this extraction started writing `target` whole (for removeAll). */
    void startedWholeFolder (const juce::File& target) { ownWholeFolders.add (target); }
    const juce::Array<juce::File>& getOwnWholeFolders() const { return ownWholeFolders; }

    /** Where a written path will be once the run has put everything in place. */
    juce::File placedPathOf (const juce::File& path) const;

    /** A folder found free of links below the extraction's root and present: files may land in
        it without another look. */
    void folderReady (const juce::File& folder) { readyFolders.addIfNotAlreadyThere (folder); }
    bool isReadyFolder (const juce::File& folder) const { return readyFolders.contains (folder); }

    /** Notes a file about to be handed to the writer; true when this extraction already wrote
        one of that name (an entry repeated in the archive), which the new copy then replaces. */
    bool queueFile (const juce::File& file) { return ! queued.insert (file.getFullPathName()).second; }

    /** True for a folder that createFolder made (it was not there before). */
    bool madeFolder (const juce::File& folder) const { return folders.contains (folder); }

    /** Waits for `writer` to write all it was given and remembers the files it wrote. A write
        failure becomes `result`: it happened before anything that failed since. */
    void finishWriting (FileWriter& writer, juce::Result& result);

    /** Removes every remembered file and every remembered folder that is empty by then. */
    void removeAll();

    /** The files written, in order, and the folders made, parents first. */
    const juce::Array<juce::File>& getFiles() const { return files; }
    const juce::Array<juce::File>& getFolders() const { return folders; }

private:
    juce::Array<juce::File> files, folders, readyFolders, ownWholeFolders;
    std::set<juce::String> queued;
    std::map<juce::String, SizeAndCrc> checks;
    bool staging = false;
    WholeFolders* wholeFolders = nullptr;
    Witness witness;
};

/** Where an entry of `folder` lands on this system (entry names use backslashes). */
juce::File childForEntry (const juce::File& folder, const juce::String& entryName);

/** Writes entry `index` of `zip` below `folder` under its name in `directory`, overwriting a
    file there. Only files and folders are written: links and other special entries fail, and so
    does an entry missing from `directory` or a name that leads outside `folder` or through a
    link. Folders are made at once; a file's bytes are inflated here and written by `writer`
    (see WrittenPaths::finishWriting), never beyond the size on record in `directory`, its CRC-32
    and size computed on the bytes as they go out, and given the entry's time; on a mismatch or a
    write failure the file is removed and the result (or the writer's) says why. `bytesWritten`
    grows by the size of a file handed over whole. */
juce::Result writeZipEntry (juce::ZipFile& zip, const ZipDirectory& directory, int index, const juce::File& folder,
                            WrittenPaths& written, FileWriter& writer, juce::int64& bytesWritten);

}   // namespace ZovAudio
