#pragma once

#include "ZipIntegrity.h"

namespace ZovAudio
{

/** The payload ZIP read straight from its joined block in memory (no temporary file).
    Empty or damaged payloads give a reader without entries. */
struct PayloadArchive
{
    explicit PayloadArchive (std::unique_ptr<juce::MemoryBlock> joinedPayload);

    /** Bytes are there but no ZIP directory could be read from them. */
    bool isUnreadable() const;

    std::unique_ptr<juce::MemoryBlock> payload;
    juce::MemoryInputStream stream;
    juce::ZipFile zip;   // reads `stream`, does not own it
    ZipChecksums checksums;

    JUCE_DECLARE_NON_COPYABLE (PayloadArchive)
};

/** The payload entry name an object's path stands for: "/" becomes a backslash. */
juce::String entryNameForObjectPath (const juce::String& objectPath);

/** Where an entry of `folder` lands on this system (entry names use backslashes). */
juce::File childForEntry (const juce::File& folder, const juce::String& entryName);

/** What installing one payload entry did. */
struct ExtractedEntry
{
    juce::Result result = juce::Result::ok();
    juce::File installed;                 // folder / entry name (the nested ".zip" itself, if one)
    juce::int64 installedBytes = 0;       // bytes of the files now on disk
    bool nestedUnpackFailed = false;      // the failure came from unpacking a nested ".zip"
};

/** Unpacks every entry of a ZIP file into its own folder, in index order, stopping at the
    first failure (also a file that does not match its recorded size and checksum); the
    archive is deleted when all succeeded and kept otherwise. */
juce::Result unpackNestedZip (const juce::File& archive, juce::int64& bytesWritten);

/** Writes entry `index` into `folder` (overwriting), then, when it is a ".zip" file, unpacks it
    beside itself and removes it. Written files are checked against `checksums`. */
ExtractedEntry extractEntry (juce::ZipFile& zip, const ZipChecksums& checksums, int index, const juce::File& folder);

} // namespace ZovAudio
