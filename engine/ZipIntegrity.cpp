/*
 * Collects the sizes and CRC-32s that a ZIP's central directory records, and computes the same
 * checksum over bytes in memory. read works from the end record in the stream's tail to the
 * directory and keeps its entries in order; find then looks one up by position and name. A failure
 * before the directory is loaded leaves the list empty.
 */
#include "ZipIntegrity.h"

#include <zlib.h>

namespace ZovAudio
{

namespace
{
    constexpr juce::uint32 endOfDirectorySignature = 0x06054b50;
    constexpr juce::uint32 directoryEntrySignature = 0x02014b50;
    constexpr int endOfDirectorySize = 22;
    constexpr int longestComment = 0xffff;

    juce::uint32 u32 (const char* p)   { return juce::ByteOrder::littleEndianInt (p); }
    juce::uint16 u16 (const char* p)   { return juce::ByteOrder::littleEndianShort (p); }
}

juce::uint32 zipCrc32 (juce::uint32 crc, const void* data, size_t size)
{
    auto* bytes = static_cast<const Bytef*> (data);

    while (size > 0)
    {
        // zlib takes the length as a uInt, so a larger size_t is fed in steps of at most 1 GiB:
        // 2.5 GiB goes as 1, 1 and 0.5.
        auto piece = (uInt) juce::jmin (size, (size_t) (1u << 30));
        crc = (juce::uint32) crc32 ((uLong) crc, bytes, piece);
        bytes += piece;
        size -= piece;
    }

    return crc;
}

ZipChecksums ZipChecksums::read (juce::InputStream& in)
{
    ZipChecksums result;
    auto total = in.getTotalLength();
    auto tailSize = (int) juce::jmin (total, (juce::int64) (endOfDirectorySize + longestComment));

    if (tailSize < endOfDirectorySize || ! in.setPosition (total - tailSize))
        return result;

    juce::HeapBlock<char> tail ((size_t) tailSize);

    if (in.read (tail, tailSize) != tailSize)
        return result;

    // Backwards, so the signature nearest the end wins; starting 22 bytes before it keeps every
    // field read inside the tail.
    for (int pos = tailSize - endOfDirectorySize; pos >= 0; --pos)
    {
        if (u32 (tail + pos) != endOfDirectorySignature)
            continue;

        // Widened to 64 bits so that the sum checked below cannot wrap.
        auto directorySize = (juce::int64) u32 (tail + pos + 12);
        auto directoryOffset = (juce::int64) u32 (tail + pos + 16);

        if (directoryOffset + directorySize > total || ! in.setPosition (directoryOffset))
            return result;

        juce::MemoryBlock directory;

        if (in.readIntoMemoryBlock (directory, (ssize_t) directorySize) != (size_t) directorySize)
            return result;

        auto* d = static_cast<const char*> (directory.getData());
        result.directoryFound = true;

        for (juce::int64 at = 0; at + 46 <= directorySize && u32 (d + at) == directoryEntrySignature;)
        {
            auto nameLength = u16 (d + at + 28);
            Entry entry;
            entry.crc = u32 (d + at + 16);
            entry.size = u32 (d + at + 24);
            entry.name = juce::String::fromUTF8 (d + at + 46, (int) juce::jmin ((juce::int64) nameLength, directorySize - at - 46));
            result.entries.push_back (entry);
            // Steps by the recorded lengths: an 8-byte name without extra field or comment moves
            // on 54.
            at += 46 + nameLength + u16 (d + at + 30) + u16 (d + at + 32);
        }

        return result;
    }

    return result;
}

const ZipChecksums::Entry* ZipChecksums::find (int index, const juce::String& name) const
{
    if (juce::isPositiveAndBelow (index, (int) entries.size()) && entries[(size_t) index].name == name)
        return &entries[(size_t) index];

    return nullptr;
}

} // namespace ZovAudio
