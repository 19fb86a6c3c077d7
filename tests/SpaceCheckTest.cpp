/*
 * Checks the parts of the disk space test in turn: reading the sizes of nested archives, adding up
 * needs per volume, and wording the message. The volume test works from the real free space of the
 * temp folder's disk.
 */
#include <gtest/gtest.h>

#include "ScopedTempFolder.h"
#include "engine/SpaceCheck.h"
#include "platform/Platform.h"

using namespace ZovAudio;
using Testing::ScopedTempFolder;

TEST (SpaceCheck, ReadsTheBuildsTableOfNestedArchives)
{
    // Both line endings are accepted, names may hold spaces and non-ASCII letters, and a line
    // without a tab is dropped.
    auto sizes = readNestedArchiveSizes (juce::String::fromUTF8 ("Quorvex Light.aaxplugin.zip\t11837656\r\n"
                                                                 "Sounds\\Caf\xc3\xa9 Kit.zip\t60000\n"
                                                                 "a line without a tab\n"));
    EXPECT_EQ (sizes.size(), 2u);
    EXPECT_EQ (sizes["Quorvex Light.aaxplugin.zip"], 11837656);
    EXPECT_EQ (sizes[juce::String::fromUTF8 ("Sounds\\Caf\xc3\xa9 Kit.zip")], 60000);

    // This installer's own table names the sample's nested bundle.
    EXPECT_GT (embeddedNestedArchiveSizes()["Quorvex Light.aaxplugin.zip"], 1000000);
}

TEST (SpaceCheck, AVolumeIsTooSmallForWhatAllItsFoldersGet)
{
    ScopedTempFolder temp;
    auto free = Platform::get().findVolumeSpace (temp.folder);
    ASSERT_TRUE (free.has_value());

    // The parent of b does not exist, yet b must be counted on the same volume as a.
    auto a = temp.folder.getChildFile ("a"), b = temp.folder.getChildFile ("not made yet/b");
    // Just over half: with 100 bytes free this is 51, and two of them need 102.
    const auto half = free->freeBytes / 2 + 1;

    EXPECT_TRUE (volumesTooSmall ({ { a, half } }).isEmpty());

    // Each half fits on its own; the two together do not.
    auto tooSmall = volumesTooSmall ({ { a, half }, { b, half } });
    ASSERT_EQ (tooSmall.size(), 1);
    EXPECT_EQ (tooSmall[0].volume, free->volume);
    EXPECT_EQ (tooSmall[0].neededBytes, 2 * half);
}

TEST (SpaceCheck, SaysWhatIsNeededRoundedUpAndWhatIsFreeRoundedDown)
{
    EXPECT_EQ (notEnoughSpaceMessage ({ "D:\\", 153'200'001, 12'900'000 }),
               "Not enough space on D:\\: installing needs 154 MB, 12 MB are free. Free some space, then run the installer again.");
    EXPECT_EQ (megabytes (1), "1 MB");
    EXPECT_EQ (megabytes (0), "0 MB");
}
