#include <gtest/gtest.h>

#include "framework/ZovApp.h"
#include "RoamingFolderPlatform.h"
#include "ScopedTempFolder.h"

using namespace ZovAudio;
using namespace ZovAudio::Testing;

TEST (AppBase, PropertiesFileIsNamedAfterThePersistedTree)
{
    EXPECT_EQ (ZovApp::getPropertiesFileName (juce::ValueTree ("AppProperties"), "Quorvex Light Installer"),
               "AppProperties.properties");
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
    for (auto* line : { "--headless", "-x --headless", "--headless-run", "\"C:\\x\" a--headlessb" })
        EXPECT_TRUE (ZovApp::isHeadless (line)) << line;

    for (auto* line : { "", "-headless", "--HEADLESS", "headless" })
        EXPECT_FALSE (ZovApp::isHeadless (line)) << line;
}
