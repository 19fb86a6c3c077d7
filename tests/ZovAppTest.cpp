/*
 * Checks three decisions of the application base class through its TestAccess: the name of the
 * properties file, the folder for its data, and whether the command line asks for a run without a
 * window.
 */
#include <gtest/gtest.h>

#include "FrameworkTestAccess.h"
#include "RoamingFolderPlatform.h"
#include "ScopedTempFolder.h"

using namespace ZovAudio;
using namespace ZovAudio::Testing;

TEST (AppBase, PropertiesFileIsNamedAfterThePersistedTree)
{
    EXPECT_EQ (ZovApp::TestAccess::getPropertiesFileName (juce::ValueTree ("AppProperties"), "Quorvex Light Installer"),
               "AppProperties.properties");
    // Without a valid tree the name comes from the application: blanks become underscores and
    // "App" is appended.
    EXPECT_EQ (ZovApp::TestAccess::getPropertiesFileName ({}, "Quorvex Light Installer"), "Quorvex_Light_InstallerApp.properties");
}

TEST (AppBase, DataFolderIsRoamingCompanyApplication)
{
    ScopedTempFolder roaming;
    // Not passed to the call below: it takes effect while it exists, so it must be alive when
    // getDataFolder runs.
    RoamingFolderPlatform platform (roaming.folder.getFullPathName());

    EXPECT_EQ (ZovApp::TestAccess::getDataFolder ("Zov Audio", "Quorvex Light Installer"),
               roaming.folder.getChildFile ("Zov Audio/Quorvex Light Installer"));
}

TEST (AppBase, HeadlessSwitchIsAnArgumentThatEqualsIt)
{
    // A whole argument must match, at any position, with the same case and no extra blank.
    const juce::StringArray headless[] = { { "--headless" }, { "-x", "--headless" } };
    const juce::StringArray windowed[] = { {}, { "--headless-run" }, { "C:\\Apps--headless\\x" }, { "--log=my--headless.log" }, { "-headless" }, { "--HEADLESS" }, { "headless" }, { "--headless " } };

    for (auto& arguments : headless)
        EXPECT_TRUE (ZovApp::TestAccess::isHeadless (arguments)) << arguments.joinIntoString (" | ");

    for (auto& arguments : windowed)
        EXPECT_FALSE (ZovApp::TestAccess::isHeadless (arguments)) << arguments.joinIntoString (" | ");
}
