#pragma once

#include <juce_core/juce_core.h>

namespace ZovAudio
{

/** The ZIP reader inflates whatever an entry's bytes give and checks no checksum, so a damaged
    payload would install damaged plug-ins without a word. The central directory's size and
    CRC-32 of each entry are what written files are checked against. */
struct ZipChecksums
{
    struct Entry { juce::String name; juce::uint32 crc = 0; juce::int64 size = 0; };

    /** Reads the central directory; empty when it cannot be found or read. */
    static ZipChecksums read (juce::InputStream& zipStream);

    /** Entry index as juce::ZipFile numbers them (central directory order). */
    const Entry* find (int index, const juce::String& name) const;

    std::vector<Entry> entries;
    bool directoryFound = false;   // false: not a readable ZIP
};

/** CRC-32 (the ZIP one) of a run of bytes, continuing from `crc`. */
juce::uint32 zipCrc32 (juce::uint32 crc, const void* data, size_t size);

} // namespace ZovAudio
