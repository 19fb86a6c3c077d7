#pragma once

// The duties of this step (see docs/the-house.md, "The duties of a step")
//   reads:      the payload ZIP and its directory (names, sizes, CRC-32); a nested archive's
//               bytes; the disk: what is at each name
//   writes:     one entry's files and folders below the object's folder, staged names when staged
//               (ZipEntryWriter, FileWriter), a nested archive unpacked beside itself and then
//               removed; the witness (the journal) hears of each first
//   on failure: the entry's result names why; its files and the folders made for it removed, a
//               nested archive that failed to unpack kept

#include "StagedTarget.h"
#include "ZipEntryWriter.h"

namespace ZovAudio
{

/** The payload ZIP read straight from its stream (see openPayload: no copy, no temporary
    file). Empty or damaged payloads give a reader without entries. */
struct PayloadArchive
{
    explicit PayloadArchive (std::unique_ptr<juce::InputStream> payloadStream);

    /** Bytes are there but no ZIP directory could be read from them. */
    bool isUnreadable() const;

    /** The index of the entry named `entryName` as the archive means it (letter case counts), or -1. */
    int indexOf (const juce::String& entryName) const;

    std::unique_ptr<juce::InputStream> payload;
    ZipDirectory directory;
    juce::ZipFile zip;   // reads `payload`, does not own it

    JUCE_DECLARE_NON_COPYABLE (PayloadArchive)
};

/** The payload entry name an object's path stands for: "/" becomes a backslash. */
juce::String entryNameForObjectPath (const juce::String& objectPath);

/** What installing one payload entry did. */
struct ExtractedEntry
{
    juce::Result result = juce::Result::ok();
    juce::File installed;              // folder / entry name (the nested ".zip" itself, if one)
    juce::int64 installedBytes = 0;    // bytes of the files now on disk
    bool nestedUnpackFailed = false;   // the failure came from unpacking a nested ".zip"

    /** What of it is on disk now: the files written (a nested archive's unpacked files, not the
        archive, unless unpacking it failed) and the folders made that were not there before,
        parents first. */
    juce::Array<juce::File> files, folders;

    /** Each of `files`' size and CRC-32 as written, in the same order. */
    std::vector<std::optional<SizeAndCrc>> checks;

    /** What a user looks for: the file, or a nested archive's unpacked top-level files and
        folders ("Product.aaxplugin"). */
    juce::Array<juce::File> shownPaths;

    /** Staged, what the swap puts in place (see StagedFiles): each target of a file written under
        its staged name, and each folder this entry started writing whole (`wholeFolder`); none
        of them knows yet of an old file or its object. */
    juce::Array<StagedTarget> swapTargets;
};

/** Unpacks every entry of a ZIP file into its own folder, in index order (see writeZipEntry),
    stopping at the first failure. The archive is deleted when all succeeded, and `unpacked`
    then holds what was written; otherwise what was unpacked from it is removed again and the
    archive is kept. */
juce::Result unpackNestedZip (const juce::File& archive, juce::int64& bytesWritten, WrittenPaths& unpacked);

/** Writes entry `index` into `folder` (overwriting), then, when it is a ".zip" file, unpacks it
    beside itself and removes it. Names and the checks of written files come from `directory`;
    an entry that fails leaves neither its file nor the folders made for it. With `staged`, every
    file is written under its staged name beside its target (StagedFiles) and no target changes;
    `files` still names the targets. `witness` hears of each staged file and made folder first.
    With `wholeFolders` too, a nested archive's top-level folder that is not there yet is written
    whole under its staged name (see WholeFolders). */
ExtractedEntry extractEntry (juce::ZipFile& zip, const ZipDirectory& directory, int index, const juce::File& folder,
                             bool staged = false, const WrittenPaths::Witness& witness = {}, WholeFolders* wholeFolders = nullptr);

}   // namespace ZovAudio
