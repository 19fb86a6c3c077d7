#include <gtest/gtest.h>

#include "engine/PayloadExtraction.h"
#include "engine/ZipDirectory.h"

using namespace ZovAudio;

namespace
{
constexpr juce::uint16 utf8Flag = 1u << 11;

struct RawEntry
{
    juce::MemoryBlock nameBytes;   // exactly as the archiving tool wrote them
    juce::uint16 flags = 0;
    juce::String content;
};

void put16 (juce::MemoryOutputStream& out, int value) { out.writeShort ((short) value); }
void put32 (juce::MemoryOutputStream& out, juce::uint32 value) { out.writeInt ((int) value); }

// A stored (uncompressed) ZIP written byte by byte, so that the name bytes and the flags are
// the test's own: juce::ZipFile::Builder always writes UTF-8.
juce::MemoryBlock zipOf (const std::vector<RawEntry>& entries)
{
    juce::MemoryOutputStream out, directory;

    for (auto& entry : entries)
    {
        auto offset = (juce::uint32) out.getPosition();
        auto size = (juce::uint32) entry.content.getNumBytesAsUTF8();
        auto crc = zipCrc32 (0, entry.content.toRawUTF8(), size);

        put32 (out, 0x04034b50);
        put16 (out, 20);
        put16 (out, entry.flags);
        put16 (out, 0);   // version, flags, stored
        put16 (out, 0);
        put16 (out, 0x5821);   // time, date
        put32 (out, crc);
        put32 (out, size);
        put32 (out, size);
        put16 (out, (int) entry.nameBytes.getSize());
        put16 (out, 0);
        out << entry.nameBytes;
        out.write (entry.content.toRawUTF8(), size);

        put32 (directory, 0x02014b50);
        put16 (directory, 20);
        put16 (directory, 20);
        put16 (directory, entry.flags);
        put16 (directory, 0);
        put16 (directory, 0);
        put16 (directory, 0x5821);
        put32 (directory, crc);
        put32 (directory, size);
        put32 (directory, size);
        put16 (directory, (int) entry.nameBytes.getSize());
        put16 (directory, 0);
        put16 (directory, 0);
        put16 (directory, 0);
        put16 (directory, 0);   // extra, comment, disk, internal
        put32 (directory, 0x20);
        put32 (directory, offset);   // a plain file; where its header starts
        directory << entry.nameBytes;
    }

    auto directoryOffset = (juce::uint32) out.getPosition();
    out << directory.getMemoryBlock();
    put32 (out, 0x06054b50);
    put16 (out, 0);
    put16 (out, 0);
    put16 (out, (int) entries.size());
    put16 (out, (int) entries.size());
    put32 (out, (juce::uint32) directory.getDataSize());
    put32 (out, directoryOffset);
    put16 (out, 0);
    return out.getMemoryBlock();
}

juce::MemoryBlock bytesOf (const char* text) { return { text, strlen (text) }; }

juce::String utf8 (const char* text) { return juce::String::fromUTF8 (text); }

// The ways archiving tools write names; each must come out as the name that was meant.
struct NameCase
{
    const char* how;
    juce::MemoryBlock nameBytes;
    juce::uint16 flags;
    juce::String meant;
};

const NameCase nameCases[] = {
    { "plain ASCII", bytesOf ("Plain.txt"), 0, "Plain.txt" },
    { "code page 437 (no flag)", bytesOf ("Caf\x82.txt"), 0, utf8 ("Caf\xc3\xa9.txt") },
    { "code page 437 in a folder", bytesOf ("Docs\\Na\x8bve \xe1.txt"), 0, utf8 ("Docs\\Na\xc3\xafve \xc3\x9f.txt") },
    { "UTF-8 with the flag", bytesOf ("Cr\xc3\xa8me.txt"), utf8Flag, utf8 ("Cr\xc3\xa8me.txt") },
    { "UTF-8 without the flag", bytesOf ("D\xc3\xa9j\xc3\xa0 vu.txt"), 0, utf8 ("D\xc3\xa9j\xc3\xa0 vu.txt") },
    { "UTF-8 beyond Latin, with the flag", bytesOf ("\xe6\x97\xa5\xe6\x9c\xac.txt"), utf8Flag, utf8 ("\xe6\x97\xa5\xe6\x9c\xac.txt") },
};
}

TEST (ZipDirectory, EntryNamesAreDecodedByTheArchivesFlagOrAsUtf8WhenValid)
{
    for (auto& c : nameCases)
        EXPECT_EQ (decodeZipEntryName (static_cast<const char*> (c.nameBytes.getData()), (int) c.nameBytes.getSize(), c.flags),
                   c.meant)
            << c.how;
}

TEST (ZipDirectory, EveryNameFormInstallsUnderTheNameMeantAndIsFoundByIt)
{
    std::vector<RawEntry> entries;

    for (auto& c : nameCases)
        entries.push_back ({ c.nameBytes, c.flags, juce::String ("written as ") + c.how });

    // The stream keeps a copy of the bytes (true), as the block zipOf returns is gone once this
    // statement ends.
    PayloadArchive archive (std::make_unique<juce::MemoryInputStream> (zipOf (entries), true));
    ASSERT_FALSE (archive.isUnreadable());
    ASSERT_EQ (archive.zip.getNumEntries(), (int) std::size (nameCases));

    // Only the unique path is wanted here: it serves as a folder, which is why it is deleted
    // recursively at the end.
    juce::TemporaryFile temp;
    auto folder = temp.getFile();

    for (int i = 0; i < (int) std::size (nameCases); ++i)
    {
        auto& c = nameCases[i];
        // The entries were added in the order of nameCases, so the index in the archive equals the
        // index of the case.
        EXPECT_EQ (archive.indexOf (c.meant), i) << c.how;

        auto extracted = extractEntry (archive.zip, archive.directory, i, folder);
        EXPECT_TRUE (extracted.result.wasOk()) << c.how << ": " << extracted.result.getErrorMessage();
        EXPECT_EQ (extracted.installed, childForEntry (folder, c.meant)) << c.how;
        EXPECT_EQ (extracted.installed.loadFileAsString(), juce::String ("written as ") + c.how) << c.how;
    }

    // Nothing else landed: no file under a garbled name.
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, true).size(), (int) std::size (nameCases));
    folder.deleteRecursively();
}

TEST (ZipDirectory, AnIndexTheTwoReadingsDisagreeOnHasNoEntry)
{
    auto twoFiles = zipOf ({ { bytesOf ("A.txt"), 0, "a" }, { bytesOf ("B.txt"), 0, "b" } });
    PayloadArchive archive (std::make_unique<juce::MemoryInputStream> (twoFiles, false));
    ASSERT_NE (archive.directory.find (archive.zip, 1), nullptr);
    EXPECT_EQ (archive.directory.find (archive.zip, 2), nullptr);
    EXPECT_EQ (archive.indexOf ("C.txt"), -1);

    archive.directory.entries[1].nameAsZipFileReadsIt = "Other.txt";
    EXPECT_EQ (archive.directory.find (archive.zip, 1), nullptr);
    EXPECT_EQ (archive.indexOf ("B.txt"), -1);
    EXPECT_TRUE (extractEntry (archive.zip, archive.directory, 1, juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("zip", "")).result.failed());
}
