/*
 * Checks how the application names its properties file and data folder, finds the headless switch
 * and writes its crash log. Tests that need the roaming folder pass a temporary one to a platform
 * object, and the expected paths lie under it.
 */
#include <gtest/gtest.h>

#include "app/CrashLog.h"
#include "framework/ZovApp.h"
#include "RoamingFolderPlatform.h"
#include "ScopedTempFolder.h"

using namespace ZovAudio;
using namespace ZovAudio::Testing;

TEST (AppBase, PropertiesFileIsNamedAfterThePersistedTree)
{
    EXPECT_EQ (ZovApp::getPropertiesFileName (juce::ValueTree ("AppProperties"), "Quorvex Light Installer"),
               "AppProperties.properties");
    // An invalid tree has no type name to use, so the application name serves, with underscores
    // for spaces and "App" appended.
    EXPECT_EQ (ZovApp::getPropertiesFileName ({}, "Quorvex Light Installer"), "Quorvex_Light_InstallerApp.properties");
}

TEST (AppBase, DataFolderIsRoamingCompanyApplication)
{
    ScopedTempFolder roaming;
    RoamingFolderPlatform platform (roaming.folder.getFullPathName());

    EXPECT_EQ (ZovApp::getDataFolder ("Zov Audio", "Quorvex Light Installer"),
               roaming.folder.getChildFile ("Zov Audio/Quorvex Light Installer"));
}

TEST (AppBase, HeadlessSwitchIsFoundAnywhereInTheCommandLine)
{
    // A plain substring match: "a--headlessb" counts although it is no separate argument.
    for (auto* line : { "--headless", "-x --headless", "--headless-run", "\"C:\\x\" a--headlessb" })
        EXPECT_TRUE (ZovApp::isHeadless (line)) << line;

    // Case matters, and so do both dashes.
    for (auto* line : { "", "-headless", "--HEADLESS", "headless" })
        EXPECT_FALSE (ZovApp::isHeadless (line)) << line;
}

TEST (CrashLog, ReplacesTheLogWithABacktraceInWindowsLineEnds)
{
    ScopedTempFolder roaming;
    RoamingFolderPlatform platform (roaming.folder.getFullPathName());

    auto log = getCrashLogFile();
    EXPECT_EQ (log, roaming.folder.getChildFile ("Application Support/Zov Audio/CrashLogs/Installer Crash.log"));

    ASSERT_TRUE (log.create().wasOk());
    // Old content makes an appending writer fail the test.
    ASSERT_TRUE (log.replaceWithText ("an older crash\n"));
    writeCrashLog (nullptr);

    juce::MemoryBlock bytes;
    ASSERT_TRUE (log.loadFileAsData (bytes));
    auto text = bytes.toString();
    EXPECT_FALSE (text.contains ("an older crash"));
    EXPECT_TRUE (text.isNotEmpty());

    // Every line feed is preceded by a carriage return; nothing precedes the text.
    for (int i = 0; i < text.length(); ++i)
        if (text[i] == '\n')
            ASSERT_TRUE (i > 0 && text[i - 1] == '\r') << "bare line feed at " << i;

    // 0xEF would begin a UTF-8 byte order mark.
    EXPECT_NE ((juce::uint8) bytes[0], 0xef);
}
