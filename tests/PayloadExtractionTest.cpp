#include <gtest/gtest.h>

#include "engine/Payload.h"
#include "engine/PayloadExtraction.h"

using namespace ZovAudio;

namespace
{
    juce::MemoryBlock zipOf (const std::vector<std::pair<juce::String, juce::MemoryBlock>>& entries)
    {
        juce::ZipFile::Builder builder;

        for (auto& [name, data] : entries)
            builder.addEntry (new juce::MemoryInputStream (data, true), 6, name, juce::Time());

        juce::MemoryOutputStream out;
        builder.writeToStream (out, nullptr);
        return out.getMemoryBlock();
    }

    juce::MemoryBlock bytes (int size, int seed)
    {
        juce::MemoryBlock block ((size_t) size);
        juce::Random random (seed);
        for (int i = 0; i < size; ++i)
            block[i] = (char) (i % 7 == 0 ? random.nextInt (256) : i / 100);
        return block;
    }

    juce::MemoryBlock nestedBundle()
    {
        return zipOf ({ { "N.bundle\\Contents\\Resources\\", {} },
                        { "N.bundle\\Contents\\x64\\N.bin", bytes (70000, 3) } });
    }

    juce::MemoryBlock samplePayload()
    {
        return zipOf ({ { "Q.vst3", bytes (50000, 1) },
                        { "Sub\\Tool.dll", bytes (1000, 2) },
                        { "N.bundle.zip", nestedBundle() } });
    }

    // A resource table of two chunks, the way the build splits a payload.
    struct TwoChunks
    {
        TwoChunks (const juce::MemoryBlock& payload, size_t splitAt, size_t dropFromFirst, bool dropSecond)
            : first (payload.getData(), splitAt - dropFromFirst),
              second (static_cast<const char*> (payload.getData()) + splitAt, payload.getSize() - splitAt)
        {
            if (dropSecond)
                second.reset();
        }

        ResourceTable table()
        {
            return { names, files, 2, [this] (const char* name, int& size) -> const char*
            {
                auto& block = juce::String (name) == names[0] ? first : second;
                size = (int) block.getSize();
                return size > 0 ? static_cast<const char*> (block.getData()) : nullptr;
            } };
        }

        juce::MemoryBlock first, second;
        const char* names[2] = { "Payload_zip_zovChunk0", "Payload_zip_zovChunk1" };
        const char* files[2] = { "Payload.zip.zovChunk0", "Payload.zip.zovChunk1" };
    };

    int indexOf (const juce::ZipFile& zip, const juce::String& name)
    {
        for (int i = 0; i < zip.getNumEntries(); ++i)
            if (zip.getEntry (i)->filename == name)
                return i;
        return -1;
    }
}

TEST (PayloadExtraction, EntriesLandInTheirFolderAndNestedZipsAreUnpackedAndRemoved)
{
    juce::TemporaryFile temp;
    auto folder = temp.getFile();
    PayloadArchive archive (std::make_unique<juce::MemoryBlock> (samplePayload()));
    ASSERT_FALSE (archive.isUnreadable());

    EXPECT_EQ (entryNameForObjectPath ("Sub/Tool.dll"), "Sub\\Tool.dll");
    EXPECT_EQ (indexOf (archive.zip, entryNameForObjectPath ("sub/tool.dll")), -1);   // letter case counts

    auto vst = extractEntry (archive.zip, archive.checksums, indexOf (archive.zip, "Q.vst3"), folder);
    EXPECT_TRUE (vst.result.wasOk()) << vst.result.getErrorMessage();
    EXPECT_EQ (vst.installed, folder.getChildFile ("Q.vst3"));
    EXPECT_EQ (vst.installedBytes, 50000);
    EXPECT_EQ (vst.installed.getSize(), 50000);

    auto tool = extractEntry (archive.zip, archive.checksums, indexOf (archive.zip, "Sub\\Tool.dll"), folder);
    EXPECT_TRUE (tool.result.wasOk());
    EXPECT_TRUE (folder.getChildFile ("Sub/Tool.dll").existsAsFile());

    auto nested = extractEntry (archive.zip, archive.checksums, indexOf (archive.zip, "N.bundle.zip"), folder);
    EXPECT_TRUE (nested.result.wasOk()) << nested.result.getErrorMessage();
    EXPECT_EQ (nested.installed, folder.getChildFile ("N.bundle.zip"));
    EXPECT_FALSE (nested.installed.exists());
    EXPECT_EQ (nested.installedBytes, 70000);
    EXPECT_EQ (folder.getChildFile ("N.bundle/Contents/x64/N.bin").getSize(), 70000);
    EXPECT_TRUE (folder.getChildFile ("N.bundle/Contents/Resources").isDirectory());

    // Installing again overwrites what is there.
    EXPECT_TRUE (extractEntry (archive.zip, archive.checksums, indexOf (archive.zip, "Q.vst3"), folder).result.wasOk());
    folder.deleteRecursively();
}

TEST (PayloadExtraction, DamagedNestedZipFailsAndStaysOnDisk)
{
    auto broken = nestedBundle();
    broken.removeSection (100, 2000);   // the central directory survives, the data does not fit it
    PayloadArchive archive (std::make_unique<juce::MemoryBlock> (zipOf ({ { "N.bundle.zip", broken } })));

    juce::TemporaryFile temp;
    auto extracted = extractEntry (archive.zip, archive.checksums, 0, temp.getFile());
    EXPECT_TRUE (extracted.result.failed());
    EXPECT_TRUE (extracted.nestedUnpackFailed);
    EXPECT_TRUE (extracted.installed.existsAsFile());
    temp.getFile().deleteRecursively();
}

TEST (PayloadExtraction, TruncatedChunkIsReportedForEveryObject)
{
    auto payload = samplePayload();
    auto splitAt = payload.getSize() / 2;

    struct Case { const char* what; size_t dropFromFirst; bool dropSecond; };
    const Case cases[] = {
        { "first chunk cut short", 4096, false },
        { "last chunk missing", 0, true },
    };

    for (auto& c : cases)
    {
        TwoChunks chunks (payload, splitAt, c.dropFromFirst, c.dropSecond);
        PayloadArchive archive (assemblePayload (chunks.table()));
        juce::TemporaryFile temp;

        // Either no directory can be read (the worker then reports every object as damaged)
        // or every entry fails its own extraction: nothing installs silently.
        bool everyEntryFails = true;

        for (int i = 0; i < archive.zip.getNumEntries(); ++i)
            everyEntryFails = everyEntryFails && extractEntry (archive.zip, archive.checksums, i, temp.getFile()).result.failed();

        EXPECT_TRUE (archive.isUnreadable() || (archive.zip.getNumEntries() > 0 && everyEntryFails)) << c.what;
        temp.getFile().deleteRecursively();
    }

    TwoChunks whole (payload, splitAt, 0, false);
    PayloadArchive intact (assemblePayload (whole.table()));
    EXPECT_EQ (intact.payload->getSize(), payload.getSize());
    EXPECT_FALSE (intact.isUnreadable());
    EXPECT_FALSE (PayloadArchive (std::make_unique<juce::MemoryBlock>()).isUnreadable());   // no payload is no damage
    EXPECT_FALSE (PayloadArchive (std::make_unique<juce::MemoryBlock> (zipOf ({}))).isUnreadable());   // nor an empty ZIP
}

TEST (PayloadExtraction, BytesDamagedInPlaceFailOnlyTheirOwnEntry)
{
    auto payload = samplePayload();
    for (int i = 0; i < 64; ++i)
        payload[200 + i] = (char) ~payload[200 + i];   // inside the first entry's data

    PayloadArchive archive (std::make_unique<juce::MemoryBlock> (payload));
    juce::TemporaryFile temp;
    ASSERT_EQ (archive.zip.getNumEntries(), 3);

    EXPECT_TRUE (extractEntry (archive.zip, archive.checksums, indexOf (archive.zip, "Q.vst3"), temp.getFile()).result.failed());
    EXPECT_TRUE (extractEntry (archive.zip, archive.checksums, indexOf (archive.zip, "Sub\\Tool.dll"), temp.getFile()).result.wasOk());
    temp.getFile().deleteRecursively();
}
