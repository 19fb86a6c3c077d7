/*
 * Checks how resolvePathPlaceholders rewrites a path in place, with the special folders supplied
 * by a fake platform instead of the machine. Each test sets the specialFolder callback, puts the
 * platform in force through a ScopedOverride and then calls the function. The platform is declared
 * before the override, so it is destroyed after it.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "model/PathPlaceholders.h"

using namespace ZovAudio;

TEST (PathPlaceholders, LeadingPlaceholdersBecomeTheFoldersWrittenWithSlashes)
{
    Testing::PlatformWithFaults platform;
    platform.specialFolder = [] (Platform::SpecialFolder f) {
        return f == Platform::SpecialFolder::roamingAppData ? juce::String ("/users/me/AppData/Roaming")
                                                            : juce::String ("/ProgramData");
    };
    Platform::ScopedOverride use (platform);

    struct Case
    {
        const char* in;
        const char* out;
    };
    // A placeholder at the very start switches the replacement on, which then covers later
    // occurrences too: in the third row both are replaced, and the slash before the second one
    // stays, hence the double slash.
    const Case cases[] = {
        { "C:/__userAppDataDir__/Zov Audio", "/users/me/AppData/Roaming/Zov Audio" },
        { "C:/__commonAppDataDir__/Zov Audio/Presets", "/ProgramData/Zov Audio/Presets" },
        { "C:/__userAppDataDir__/a/C:/__userAppDataDir__", "/users/me/AppData/Roaming/a//users/me/AppData/Roaming" },
        { "C:/Program Files/C:/__userAppDataDir__", "C:/Program Files/C:/__userAppDataDir__" },   // not leading
        { "c:/__userAppDataDir__/x", "c:/__userAppDataDir__/x" },                                 // case counts
        { "C:/Program Files/Common Files/VST3", "C:/Program Files/Common Files/VST3" },
        { "", "" },
    };

    for (auto& c : cases)
    {
        juce::String path (c.in);
        resolvePathPlaceholders (path);
        EXPECT_EQ (path, c.out) << c.in;
    }
}

TEST (PathPlaceholders, UnknownFolderResolvesToEmptyText)
{
    Testing::PlatformWithFaults platform;
    platform.specialFolder = [] (Platform::SpecialFolder) { return juce::String(); };
    Platform::ScopedOverride use (platform);

    juce::String path ("C:/__commonAppDataDir__/Zov Audio");
    resolvePathPlaceholders (path);
    EXPECT_EQ (path, "/Zov Audio");
}
