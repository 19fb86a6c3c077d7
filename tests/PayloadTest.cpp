/*
 * Checks that openPayload finds the chunks of a payload in a resource table and presents them as
 * one continuous stream. The first test reads the payload embedded in the program; the others
 * build small tables in memory and compare the joined bytes with an expected string. FakeTable
 * derives the resource names from file names and answers the lookups, and joined reads a whole
 * stream into a string. The table hands out pointers into the FakeTable, so that object has to
 * outlive the stream.
 */
#include <gtest/gtest.h>

#include "engine/Payload.h"
#include "BinaryData.h"

#include <juce_core/juce_core.h>
#include <map>

using namespace ZovAudio;

TEST (PayloadJoining, EmbeddedPayloadJoinsToTheSampleZip)
{
    auto payload = openPayload();
    ASSERT_NE (payload, nullptr);
    ASSERT_GT (payload->getTotalLength(), (juce::int64) 8388608);
    char start[2] = {};
    ASSERT_EQ (payload->read (start, 2), 2);
    EXPECT_EQ (juce::String::fromUTF8 (start, 2), "PK");

    // The reader uses the payload stream without owning it, so payload has to stay alive as long
    // as zip.
    juce::ZipFile zip (*payload);
    ASSERT_EQ (zip.getNumEntries(), 2);
    EXPECT_NE (zip.getEntry ("Quorvex Light.vst3"), nullptr);
    EXPECT_NE (zip.getEntry ("Quorvex Light.aaxplugin.zip"), nullptr);
}

//==============================================================================
// Chunk joining over tables made up for each case.
namespace
{
struct FakeTable
{
    // (original file name, content)
    std::vector<std::pair<std::string, std::string>> entries;
    std::vector<std::string> names;
    std::vector<const char*> namePtrs, filePtrs;

    explicit FakeTable (std::vector<std::pair<std::string, std::string>> e) : entries (std::move (e))
    {
        for (auto& [file, content] : entries)
        {
            // Turns a file name into a resource name: spaces and dots become underscores and other
            // unusual characters are dropped, so Payload.zip.zovChunk0 becomes
            // Payload_zip_zovChunk0.
            auto name = juce::String (file).replaceCharacters (" .", "__").retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789");
            names.push_back (name.toStdString());
        }

        // The pointers are taken in a second loop, once names has stopped growing. Taken earlier,
        // they could dangle, because a growing vector moves its strings.
        for (size_t i = 0; i < entries.size(); ++i)
        {
            namePtrs.push_back (names[i].c_str());
            filePtrs.push_back (entries[i].first.c_str());
        }
    }

    ResourceTable table()
    {
        return { namePtrs.data(), filePtrs.data(), (int) entries.size(),
                 [this] (const char* name, int& size) -> const char* {
                     for (size_t i = 0; i < names.size(); ++i)
                     {
                         // The null check has to come first, as a std::string must not be compared
                         // with a null pointer.
                         if (name != nullptr && names[i] == name)
                         {
                             // A resource that exists but is empty gives a valid pointer with size
                             // 0, unlike an unknown name, which gives null. The case with the
                             // empty Payload_zip relies on this difference.
                             size = (int) entries[i].second.size();
                             return entries[i].second.data();
                         }
                     }
                     size = 0;
                     return nullptr;
                 } };
    }
};

std::string joined (FakeTable& t)
{
    auto stream = openPayload (t.table());
    EXPECT_NE (stream, nullptr);
    juce::MemoryBlock block;
    stream->readIntoMemoryBlock (block);
    // The length that the stream announces has to equal the number of bytes it really delivers.
    EXPECT_EQ ((juce::int64) block.getSize(), stream->getTotalLength());
    return block.toString().toStdString();
}
}

TEST (PayloadJoining, ChunksJoinInNaturalOrderOfTheirFileNames)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<std::string, std::string>> entries;
        std::string expected;
    };

    std::vector<std::pair<std::string, std::string>> elevenChunks;
    std::string elevenExpected;
    for (int i = 10; i >= 0; --i)   // listed backwards, 10 before 9 before 2
        elevenChunks.push_back ({ "Payload.zip.zovChunk" + std::to_string (i), "<" + std::to_string (i) + ">" });
    // Sorting by plain text would put 10 between 1 and 2; the expected text runs from <0> to <10>
    // by number.
    for (int i = 0; i <= 10; ++i)
        elevenExpected += "<" + std::to_string (i) + ">";

    // Any chunk makes the unsplit Payload_zip be ignored, and the numbers need not start at 0, as
    // the lone chunk 7 shows. When neither is there, the result is still a stream, an empty one.
    const Case cases[] = {
        { "listed 1 then 0", { { "Manifest.xml", "m" }, { "Payload.zip.zovChunk1", "BB" }, { "Payload.zip.zovChunk0", "AA" } }, "AABB" },
        { "0 to 10 numerically", elevenChunks, elevenExpected },
        { "marker in the middle counts", { { "Payload.zovChunk1.bin", "2" }, { "Payload.zovChunk0.bin", "1" } }, "12" },
        { "upper-case marker is no chunk", { { "Payload.zip.ZOVCHUNK0", "x" }, { "Payload.zip.zovChunk0", "y" } }, "y" },
        { "one chunk alone", { { "Payload.zip.zovChunk7", "only" }, { "Payload.zip", "unsplit" } }, "only" },
        { "chunks win over Payload_zip", { { "Payload.zip", "unsplit" }, { "Payload.zip.zovChunk0", "c" } }, "c" },
        { "only Payload_zip", { { "Manifest.xml", "m" }, { "Payload.zip", "unsplit" } }, "unsplit" },
        { "neither", { { "Manifest.xml", "m" }, { "Payload.zip.ZovChunk0", "x" } }, "" },
        { "empty Payload_zip", { { "Payload.zip", "" } }, "" },
    };

    for (auto& c : cases)
    {
        FakeTable t (c.entries);
        EXPECT_EQ (joined (t), c.expected) << c.what;
    }
}

TEST (PayloadJoining, ReadsFromAnyPositionAcrossChunksAndLeavesTheResourceBytesAlone)
{
    // The ZIP reader jumps about: every start and length must give the joined bytes, across
    // the seams and the empty chunk alike.
    FakeTable t ({ { "Payload.zip.zovChunk0", "abc" }, { "Payload.zip.zovChunk1", "def" }, { "Payload.zip.zovChunk2", "" }, { "Payload.zip.zovChunk3", "gh" } });
    const std::string whole = "abcdefgh";
    auto stream = openPayload (t.table());
    ASSERT_EQ (stream->getTotalLength(), (juce::int64) whole.size());

    for (int start = 0; start <= (int) whole.size(); ++start)
    {
        // The lengths go one past the whole text, so reads beyond the end are covered from each
        // start. Start 2 with length 3 gives "cde" across the first seam, and start 6 with length
        // 9 gives just "gh". The buffer of 16 has room for the longest request.
        for (int length = 0; length <= (int) whole.size() + 1; ++length)
        {
            ASSERT_TRUE (stream->setPosition (start));
            char got[16] = {};
            auto n = stream->read (got, length);
            auto expected = whole.substr ((size_t) start, (size_t) length);
            EXPECT_EQ (std::string (got, (size_t) juce::jmax (0, n)), expected) << start << " + " << length;
            EXPECT_EQ (stream->getPosition(), (juce::int64) (start + (int) expected.size()));
            EXPECT_EQ (stream->isExhausted(), start + (int) expected.size() == (int) whole.size());
        }
    }

    // A position past the end is clamped to the length, so 100 becomes 8.
    stream->setPosition (100);
    EXPECT_EQ (stream->getPosition(), (juce::int64) whole.size());
    EXPECT_EQ (t.entries[0].second, "abc");
    EXPECT_EQ (t.entries[3].second, "gh");
}

TEST (PayloadJoining, ChunksThatCannotBeFoundContributeNothingAndTheRestJoinsWhole)
{
    // Big enough that the joined stream is far longer than any one chunk.
    std::vector<std::pair<std::string, std::string>> entries;
    std::string expected;

    for (int i = 0; i < 12; ++i)
    {
        // Each chunk has its own letter and its own length, so a wrong order or a lost byte shows.
        // Without the 100005 bytes of chunk 5, the expected total is 1100061.
        std::string content ((size_t) (100000 + i), (char) ('a' + i));
        entries.push_back ({ "Payload.zip.zovChunk" + std::to_string (i), content });

        if (i != 5)
            expected += content;
    }

    FakeTable t (entries);
    auto table = t.table();
    // The original lookup is copied before it is replaced. Calling table.lookup from the new one
    // would make it call itself without end.
    auto find = table.lookup;
    table.lookup = [find] (const char* name, int& size) -> const char* {
        if (juce::String (name) == "Payload_zip_zovChunk5")
        {
            size = 0;
            return nullptr;
        }

        return find (name, size);
    };

    auto stream = openPayload (table);
    ASSERT_EQ (stream->getTotalLength(), (juce::int64) expected.size());
    EXPECT_EQ (stream->readEntireStreamAsString().toStdString(), expected);
}
