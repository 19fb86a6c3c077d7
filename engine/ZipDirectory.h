#pragma once

#include <juce_core/juce_core.h>

namespace ZovAudio
{

/** A ZIP's central directory, read once, in the order juce::ZipFile numbers its entries.
    juce::ZipFile reads every name as UTF-8 and checks no checksum, so a legacy name would
    come out garbled and a damaged payload would install damaged plug-ins without a word.
    Each entry here holds its name as the archive means it (see decodeZipEntryName) and the
    size and CRC-32 that written files are checked against. */
struct ZipDirectory
{
    struct Entry
    {
        juce::String name;                   // as the archive means it
        juce::String nameAsZipFileReadsIt;   // always as UTF-8: ties the entry to juce::ZipFile's
        juce::uint32 crc = 0;
        juce::int64 size = 0;
    };

    /** Reads the central directory; empty when it cannot be found or read. */
    static ZipDirectory read (juce::InputStream& zipStream);

    /** The entry that `zip` numbers `index`, or nullptr when the index is out of range or the
        two readings of the directory disagree about it. */
    const Entry* find (const juce::ZipFile& zip, int index) const;

    /** The index of the entry named `name` (letter case counts), or -1. */
    int indexOf (const juce::ZipFile& zip, const juce::String& name) const;

    std::vector<Entry> entries;
    bool directoryFound = false;   // false: not a readable ZIP
};

/** An entry name's bytes as text, chosen by the entry's general-purpose flags (see the source). */
juce::String decodeZipEntryName (const char* bytes, int numBytes, juce::uint16 flags);

/** What a file held as written: its size and CRC-32 (the ZIP one), as its entry has them. */
struct SizeAndCrc
{
    juce::int64 size = 0;
    juce::uint32 crc = 0;

    bool operator== (const SizeAndCrc& other) const { return size == other.size && crc == other.crc; }
    bool operator!= (const SizeAndCrc& other) const { return ! operator== (other); }
};

/** CRC-32 (the ZIP one) of a run of bytes, continuing from `crc`. */
juce::uint32 zipCrc32 (juce::uint32 crc, const void* data, size_t size);

}   // namespace ZovAudio
