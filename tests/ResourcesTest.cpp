#include <gtest/gtest.h>

#include "engine/Payload.h"
#include "BinaryData.h"

#include <juce_core/juce_core.h>
#include <map>

using namespace ZovAudio;

TEST (Resources, LookupByNameGivesDataAndSize)
{
    juce::File manifestFile (ZOV_MANIFEST_FILE);
    int size = -1;
    auto* manifest = BinaryData::getNamedResource ("Manifest_xml", size);
    ASSERT_NE (manifest, nullptr);
    EXPECT_EQ (size, (int) manifestFile.getSize());
    EXPECT_TRUE (juce::String::fromUTF8 (manifest, size).startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));

    struct Case
    {
        const char* name;
        const char* file;
    };
    const Case cases[] = {
        { "BackgroundGradient_png", "BackgroundGradient.png" },
        { "Icon_erroroutline_svg", "Icon error-outline.svg" },
        { "registry_ico", "registry.ico" },
        { "Installer_Icon_1024_png", "Installer_Icon_1024.png" },
    };

    for (auto& c : cases)
    {
        auto onDisk = juce::File (ZOV_SOURCE_DIR).getChildFile ("resources").getChildFile (c.file);
        juce::MemoryBlock expected;
        ASSERT_TRUE (onDisk.loadFileAsData (expected)) << c.file;

        auto* data = BinaryData::getNamedResource (c.name, size);
        ASSERT_NE (data, nullptr) << c.name;
        EXPECT_EQ (juce::MemoryBlock (data, (size_t) size), expected) << c.name;
        EXPECT_STREQ (BinaryData::getNamedResourceOriginalFilename (c.name), c.file);
    }
}

TEST (Resources, NullEmptyAndUnknownNamesGiveNothing)
{
    // Lookup is exact: the whole payload has no entry of its own, a small first letter does not
    // match, and the original file name is not an identifier.
    for (const char* name : { (const char*) nullptr, "", "Payload_zip", "manifest_xml", "Manifest.xml" })
    {
        // A failed lookup must overwrite the 42 with 0, so that a caller never keeps a stale size.
        int size = 42;
        EXPECT_EQ (BinaryData::getNamedResource (name, size), nullptr) << (name ? name : "(null)");
        EXPECT_EQ (size, 0);
    }
}

TEST (Resources, TableListsResourcesInOrderWithChunksLast)
{
    const char* expectedFirst[] = { "Manifest.xml", "BackgroundGradient.png", "Close_Hover.svg", "Close_Normal.svg",
                                    "EULA.pdf", "Icon check.svg", "Icon error-outline.svg", "Installer_Icon_1024.png",
                                    "registry.ico", "WindowsSecurityIcon.svg", "PayloadSizes.txt" };
    constexpr int numFirst = (int) std::size (expectedFirst);
    // Eleven named files and at least two chunks, so the full-size check below has at least one
    // chunk to look at.
    ASSERT_GE (BinaryData::namedResourceListSize, numFirst + 2);

    for (int i = 0; i < numFirst; ++i)
        EXPECT_STREQ (BinaryData::originalFilenames[i], expectedFirst[i]);

    for (int i = numFirst; i < BinaryData::namedResourceListSize; ++i)
    {
        // Chunk numbers start at 0 right after the named files: entry 11 is chunk 0, entry 12 is
        // chunk 1.
        EXPECT_EQ (juce::String (BinaryData::originalFilenames[i]), "Payload.zip.zovChunk" + juce::String (i - numFirst));
        EXPECT_EQ (juce::String (BinaryData::namedResourceList[i]), "Payload_zip_zovChunk" + juce::String (i - numFirst));

        int size = 0;
        BinaryData::getNamedResource (BinaryData::namedResourceList[i], size);
        // The limit is 8 * 1024 * 1024 bytes. Only the last chunk may be shorter; with 13 entries,
        // entry 11 must be exactly full and entry 12 may hold less.
        EXPECT_LE (size, 8388608);
        if (i + 1 < BinaryData::namedResourceListSize)
            EXPECT_EQ (size, 8388608);
    }
}
