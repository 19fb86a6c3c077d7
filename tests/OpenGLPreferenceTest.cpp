/*
 * Checks where the OpenGL on/off file is placed, how its text becomes a yes or no, and what
 * happens when it is missing or cannot be made. The reading and creating tests pass a path
 * straight to readOrCreate, while the location test first sets up a platform whose roaming folder
 * is a temporary one.
 */
#include <gtest/gtest.h>

#include "framework/OpenGLPreference.h"
#include "RoamingFolderPlatform.h"
#include "ScopedTempFolder.h"

#include <cstring>

using namespace ZovAudio;

TEST (OpenGLPreference, LivesUnderApplicationSupportInTheRoamingFolder)
{
    Testing::ScopedTempFolder roaming;
    Testing::RoamingFolderPlatform platform (roaming.folder.getFullPathName());

    EXPECT_EQ (OpenGLPreference::getPreferenceFile ("Zov Audio", "Quorvex Light Installer"),
               roaming.child ("Application Support/Zov Audio/Quorvex Light Installer/gl"));
}

TEST (OpenGLPreference, TextIsReadLikeAtol)
{
    struct Case
    {
        const char* text;
        bool on;
    };
    // Any non-zero number means on, so "-3" counts as on, and the 23-digit row must not overflow
    // into 0.
    const Case cases[] = {
        { "1", true },
        { "  7abc", true },
        { "abc", false },
        { "", false },
        { "0", false },
        { "\t\n 0x1", false },   // decimal only: "0" then a letter
        { "-3", true },
        { "+0", false },
        { "00002", true },
        { " - 4", false },   // a sign must touch its digits
        { "99999999999999999999999", true },
        { "1\r\n", true },
    };

    Testing::ScopedTempFolder folder;
    auto file = folder.child ("gl");

    for (auto& c : cases)
    {
        // (JUCE deletes a file replaced by no data: an empty one is made afresh.)
        ASSERT_TRUE (file.deleteFile() && file.create().wasOk());
        ASSERT_TRUE (std::strlen (c.text) == 0 || file.replaceWithData (c.text, std::strlen (c.text)));
        // The default passed is the opposite of the expected answer: "1" is read with default
        // false, so falling back to the default would fail the row.
        EXPECT_EQ (OpenGLPreference::readOrCreate (file, ! c.on), c.on) << "text \"" << c.text << "\"";

        // An existing file is never rewritten, whatever the default.
        juce::MemoryBlock after;
        ASSERT_TRUE (file.loadFileAsData (after));
        EXPECT_EQ (after.toString(), juce::String (c.text));
    }

    EXPECT_EQ (OpenGLPreference::parse ("  7abc"), 7);
    EXPECT_EQ (OpenGLPreference::parse ("-12x"), -12);
}

TEST (OpenGLPreference, MissingFileIsCreatedFromTheDefault)
{
    for (auto defaultOn : { false, true })
    {
        Testing::ScopedTempFolder folder;
        // None of the parent folders exist yet, so readOrCreate has to make them as well.
        auto file = folder.child ("Application Support/Zov Audio/App/gl");

        EXPECT_EQ (OpenGLPreference::readOrCreate (file, defaultOn), defaultOn);
        ASSERT_TRUE (file.existsAsFile());
        EXPECT_EQ (file.loadFileAsString(), defaultOn ? "1" : "0");   // no line end
        EXPECT_EQ (file.getSize(), 1);

        // No hidden temporary left beside it.
        EXPECT_EQ (file.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories
                                                                        | juce::File::ignoreHiddenFiles,
                                                                    "*"),
                   1);
        // Without ignoreHiddenFiles this count includes hidden entries, so the two counts agree
        // only if the one file is visible and alone.
        EXPECT_EQ (file.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
    }
}

TEST (OpenGLPreference, UnwritablePlaceReadsAsOff)
{
    Testing::ScopedTempFolder folder;
    auto blocker = folder.child ("Application Support");
    ASSERT_TRUE (blocker.replaceWithText ("a file where a folder should be"));
    auto file = blocker.getChildFile ("gl");

    // The default is true, so a false answer can only come from the failure to create the file.
    EXPECT_FALSE (OpenGLPreference::readOrCreate (file, true));
    EXPECT_FALSE (file.exists());
}
