/*
 * Reads a ZIP archive's central directory straight from a stream, keeping for each entry its
 * checksum, its size, a carefully decoded name and the name juce::ZipFile makes of the same bytes.
 * ZipDirectory::read fills the entries in directory order; the lookups then pair them with a
 * juce::ZipFile by position and confirm the pair by that second name, so both must come from the
 * same archive. A pair that disagrees counts as not found. The checksum function can be fed data
 * in several calls, each given the result of the one before.
 */
#include "ZipDirectory.h"

#include <zlib.h>

namespace ZovAudio
{

namespace
{
    constexpr juce::uint32 endOfDirectorySignature = 0x06054b50;
    constexpr juce::uint32 directoryEntrySignature = 0x02014b50;
    constexpr int endOfDirectorySize = 22;
    // The comment's length is a 16-bit field, so the end record starts at most 22 + 65535 = 65557
    // bytes before the end of the archive.
    constexpr int longestComment = 0xffff;

    juce::uint32 u32 (const char* p) { return juce::ByteOrder::littleEndianInt (p); }
    juce::uint16 u16 (const char* p) { return juce::ByteOrder::littleEndianShort (p); }

    // Code page 437, the ZIP default for names: the characters of bytes 0x80 to 0xff.
    const juce::juce_wchar codePage437High[128] = {
        0x00c7,
        0x00fc,
        0x00e9,
        0x00e2,
        0x00e4,
        0x00e0,
        0x00e5,
        0x00e7,
        0x00ea,
        0x00eb,
        0x00e8,
        0x00ef,
        0x00ee,
        0x00ec,
        0x00c4,
        0x00c5,
        0x00c9,
        0x00e6,
        0x00c6,
        0x00f4,
        0x00f6,
        0x00f2,
        0x00fb,
        0x00f9,
        0x00ff,
        0x00d6,
        0x00dc,
        0x00a2,
        0x00a3,
        0x00a5,
        0x20a7,
        0x0192,
        0x00e1,
        0x00ed,
        0x00f3,
        0x00fa,
        0x00f1,
        0x00d1,
        0x00aa,
        0x00ba,
        0x00bf,
        0x2310,
        0x00ac,
        0x00bd,
        0x00bc,
        0x00a1,
        0x00ab,
        0x00bb,
        0x2591,
        0x2592,
        0x2593,
        0x2502,
        0x2524,
        0x2561,
        0x2562,
        0x2556,
        0x2555,
        0x2563,
        0x2551,
        0x2557,
        0x255d,
        0x255c,
        0x255b,
        0x2510,
        0x2514,
        0x2534,
        0x252c,
        0x251c,
        0x2500,
        0x253c,
        0x255e,
        0x255f,
        0x255a,
        0x2554,
        0x2569,
        0x2566,
        0x2560,
        0x2550,
        0x256c,
        0x2567,
        0x2568,
        0x2564,
        0x2565,
        0x2559,
        0x2558,
        0x2552,
        0x2553,
        0x256b,
        0x256a,
        0x2518,
        0x250c,
        0x2588,
        0x2584,
        0x258c,
        0x2590,
        0x2580,
        0x03b1,
        0x00df,
        0x0393,
        0x03c0,
        0x03a3,
        0x03c3,
        0x00b5,
        0x03c4,
        0x03a6,
        0x0398,
        0x03a9,
        0x03b4,
        0x221e,
        0x03c6,
        0x03b5,
        0x2229,
        0x2261,
        0x00b1,
        0x2265,
        0x2264,
        0x2320,
        0x2321,
        0x00f7,
        0x2248,
        0x00b0,
        0x2219,
        0x00b7,
        0x221a,
        0x207f,
        0x00b2,
        0x25a0,
        0x00a0,
    };

    juce::String fromCodePage437 (const char* bytes, int numBytes)
    {
        juce::String text;
        // Three bytes per character are enough: every character of the table lies below 0x10000,
        // which UTF-8 writes in three bytes at most.
        text.preallocateBytes ((size_t) numBytes * 3);

        for (int i = 0; i < numBytes; ++i)
        {
            // Unsigned first: where char is signed, a byte from 0x80 up would be negative and pass
            // for ASCII. Byte 0x81 becomes table index 1, which is 0x00fc.
            auto byte = (juce::uint8) bytes[i];
            text += juce::String::charToString (byte < 0x80 ? (juce::juce_wchar) byte : codePage437High[byte - 0x80]);
        }

        return text;
    }

    // What juce::ZipFile makes of a name: its bytes taken as UTF-8 whether or not they are
    // (String::fromUTF8 does the same, but asserts that they are).
    juce::String asZipFileReadsIt (const char* bytes, int numBytes)
    {
        return juce::String (juce::CharPointer_UTF8 (bytes), juce::CharPointer_UTF8 (bytes + numBytes));
    }
}

// Bit 11 of the flags says UTF-8; without it the ZIP format means code page 437. Many tools
// write UTF-8 without setting the bit, though, and a legacy name with letters beyond ASCII is
// almost never valid UTF-8 (CP437's accented letters, 0x80 to 0xa5, are continuation bytes
// there, and only box drawing and Greek could lead them), so bytes that are valid UTF-8 are
// read as UTF-8 and only the others as code page 437.
juce::String decodeZipEntryName (const char* bytes, int numBytes, juce::uint16 flags)
{
    constexpr juce::uint16 utf8Flag = 1u << 11;

    if (numBytes <= 0)
        return {};

    if ((flags & utf8Flag) != 0 || juce::CharPointer_UTF8::isValidString (bytes, numBytes))
        return juce::String::fromUTF8 (bytes, numBytes);

    return fromCodePage437 (bytes, numBytes);
}

juce::uint32 zipCrc32 (juce::uint32 crc, const void* data, size_t size)
{
    auto* bytes = static_cast<const Bytef*> (data);

    while (size > 0)
    {
        // zlib takes the length as a uInt, which can be narrower than size_t, so the data goes in
        // pieces of at most 1 GiB: 2.5 GiB takes three calls. With size 0 the checksum comes back
        // unchanged.
        auto piece = (uInt) juce::jmin (size, (size_t) (1u << 30));
        crc = (juce::uint32) crc32 ((uLong) crc, bytes, piece);
        bytes += piece;
        size -= piece;
    }

    return crc;
}

// Needs a stream that can seek and knows its length; an unknown length (-1) gives an empty result.
// The stream's position is moved and not restored.
ZipDirectory ZipDirectory::read (juce::InputStream& in)
{
    ZipDirectory result;
    auto total = in.getTotalLength();
    auto tailSize = (int) juce::jmin (total, (juce::int64) (endOfDirectorySize + longestComment));

    if (tailSize < endOfDirectorySize || ! in.setPosition (total - tailSize))
        return result;

    juce::HeapBlock<char> tail ((size_t) tailSize);

    if (in.read (tail, tailSize) != tailSize)
        return result;

    // Starts at the last place where a whole end record fits, which is where it lies when the
    // archive has no comment, and steps back one byte at a time.
    for (int pos = tailSize - endOfDirectorySize; pos >= 0; --pos)
    {
        if (u32 (tail + pos) != endOfDirectorySignature)
            continue;

        auto directorySize = (juce::int64) u32 (tail + pos + 12);
        auto directoryOffset = (juce::int64) u32 (tail + pos + 16);

        // Both values were widened to 64 bits, so their sum cannot wrap. The check also keeps the
        // allocation below within the stream's own length.
        if (directoryOffset + directorySize > total || ! in.setPosition (directoryOffset))
            return result;

        juce::MemoryBlock directory;

        if (in.readIntoMemoryBlock (directory, (ssize_t) directorySize) != (size_t) directorySize)
            return result;

        auto* d = static_cast<const char*> (directory.getData());
        result.directoryFound = true;

        // The fixed 46 bytes of an entry must fit before its signature is read. Entries read
        // before the loop stops are kept.
        for (juce::int64 at = 0; at + 46 <= directorySize && u32 (d + at) == directoryEntrySignature;)
        {
            // A name is cut at the directory's end: with 50 bytes left and a stated length of 10,
            // only 4 are read.
            auto nameLength = (int) juce::jmin ((juce::int64) u16 (d + at + 28), directorySize - at - 46);
            Entry entry;
            entry.crc = u32 (d + at + 16);
            entry.size = u32 (d + at + 24);
            entry.name = decodeZipEntryName (d + at + 46, nameLength, u16 (d + at + 8));
            entry.nameAsZipFileReadsIt = asZipFileReadsIt (d + at + 46, nameLength);
            result.entries.push_back (entry);
            // Steps over the fixed part, name, extra field and comment by their stated lengths: 46
            // + 8 + 4 + 0 = 58. A step past the end is caught by the loop's condition.
            at += 46 + u16 (d + at + 28) + u16 (d + at + 30) + u16 (d + at + 32);
        }

        return result;
    }

    return result;
}

// The pointer leads into the entries of this object and holds only while they stay unchanged. An
// index out of range gives null.
const ZipDirectory::Entry* ZipDirectory::find (const juce::ZipFile& zip, int index) const
{
    auto* theirs = zip.getEntry (index);

    if (theirs != nullptr && juce::isPositiveAndBelow (index, (int) entries.size())
        && entries[(size_t) index].nameAsZipFileReadsIt == theirs->filename)
        return &entries[(size_t) index];

    return nullptr;
}

// Compares the decoded name, letter case included, so a name that juce::ZipFile misreads is still
// found. With duplicates the first one wins; the index is valid for the zip's own calls.
int ZipDirectory::indexOf (const juce::ZipFile& zip, const juce::String& name) const
{
    for (int i = 0; i < zip.getNumEntries(); ++i)
        if (auto* entry = find (zip, i); entry != nullptr && entry->name == name)
            return i;

    return -1;
}

}   // namespace ZovAudio
