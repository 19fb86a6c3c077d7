#include <gtest/gtest.h>

#include "engine/Payload.h"
#include "BinaryData.h"

#include <juce_core/juce_core.h>
#include <map>

using namespace ZovAudio;

TEST (PayloadJoining, EmbeddedPayloadJoinsToTheSampleZip)
{
    auto payload = assemblePayload();
    ASSERT_NE (payload, nullptr);
    ASSERT_GT (payload->getSize(), (size_t) 8388608);
    EXPECT_EQ (juce::String::fromUTF8 ((const char*) payload->getData(), 2), "PK");

    juce::MemoryInputStream in (*payload, false);
    juce::ZipFile zip (in);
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
                auto name = juce::String (file).replaceCharacters (" .", "__").retainCharacters (
                    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789");
                names.push_back (name.toStdString());
            }

            for (size_t i = 0; i < entries.size(); ++i)
            {
                namePtrs.push_back (names[i].c_str());
                filePtrs.push_back (entries[i].first.c_str());
            }
        }

        ResourceTable table()
        {
            return { namePtrs.data(), filePtrs.data(), (int) entries.size(),
                     [this] (const char* name, int& size) -> const char*
                     {
                         for (size_t i = 0; i < names.size(); ++i)
                         {
                             if (name != nullptr && names[i] == name)
                             {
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
        auto block = assemblePayload (t.table());
        EXPECT_NE (block, nullptr);
        return block->toString().toStdString();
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
    for (int i = 0; i <= 10; ++i)
        elevenExpected += "<" + std::to_string (i) + ">";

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

TEST (PayloadJoining, ResourceBytesAreCopiedNotChanged)
{
    FakeTable t ({ { "Payload.zip.zovChunk0", "abc" }, { "Payload.zip.zovChunk1", "def" } });
    auto block = assemblePayload (t.table());
    static_cast<char*> (block->getData())[0] = 'X';
    EXPECT_EQ (t.entries[0].second, "abc");
}

TEST (PayloadJoining, ChunksThatCannotBeFoundContributeNothingAndTheRestJoinsWhole)
{
    // Big enough that the joined block is far larger than any one chunk.
    std::vector<std::pair<std::string, std::string>> entries;
    std::string expected;

    for (int i = 0; i < 12; ++i)
    {
        std::string content (100000 + i, (char) ('a' + i));
        entries.push_back ({ "Payload.zip.zovChunk" + std::to_string (i), content });

        if (i != 5)
            expected += content;
    }

    FakeTable t (entries);
    auto table = t.table();
    auto find = table.lookup;
    table.lookup = [find] (const char* name, int& size) -> const char*
    {
        if (juce::String (name) == "Payload_zip_zovChunk5")
        {
            size = 0;
            return nullptr;
        }

        return find (name, size);
    };

    auto block = assemblePayload (table);
    ASSERT_EQ (block->getSize(), expected.size());
    EXPECT_EQ (block->toString().toStdString(), expected);
}
