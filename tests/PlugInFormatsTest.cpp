#include <gtest/gtest.h>

#include "engine/UninstallerFolderCheck.h"
#include "model/PlugInFormats.h"
#include "model/UserFolders.h"

using namespace ZovAudio;

TEST (PlugInFormats, AnObjectsFormatIsTheOneItsNameEndsWith)
{
    struct Case
    {
        const char* objectPath;
        const char* format;   // nullptr: no plug-in
    };
    const Case cases[] = {
        { "Quorvex Light.vst3", "VST3" },
        { "Quorvex Light.VST3/", "VST3" },
        { "Quorvex Light.clap", "CLAP" },
        { "Quorvex Light.aaxplugin\\", "AAX" },
        { "Quorvex Light.aaxplugin.zip", nullptr },
        { "Quorvex Light.vst3.zip", nullptr },
        { "Presets/Factory.vstpreset", nullptr },
        { "vst3", nullptr },
    };

    for (auto& c : cases)
    {
        auto* format = plugInFormatOf (c.objectPath);
        EXPECT_EQ (format == nullptr ? juce::String ("none") : juce::String (format->name), c.format == nullptr ? "none" : c.format) << c.objectPath;
    }

    EXPECT_EQ (juce::String (plugInFormatNamed ("AAX").bundleEnding), ".aaxplugin");
}

// The folders of each format are what the rules of folders follow from: its machine folder goes
// to its folder of the user's own (or to none), and both are folders other products share,
// which can never hold the uninstaller.
TEST (PlugInFormats, EachFormatsFoldersAreTheOnesTheFolderRulesUse)
{
    const juce::String local ("C:\\Users\\Jose\\AppData\\Local");

    for (auto& format : FolderRules::plugInFormats)
    {
        const juce::String machine (format.machineFolder);
        const auto x86 = machine.replace ("C:/Program Files/", "C:/Program Files (x86)/");

        for (auto& view : { machine, x86 })
        {
            auto mapped = userFolderFor (view);
            EXPECT_EQ (mapped.has_value(), format.userFolder != nullptr) << format.name << ": " << view;

            if (mapped.has_value() && format.userFolder != nullptr)
                EXPECT_EQ (*mapped, format.userFolder) << format.name;

            EXPECT_TRUE (isSharedFolder (view)) << format.name << ": " << view;
            EXPECT_FALSE (isSharedFolder (view + "/Quorvex Light")) << format.name;
            EXPECT_FALSE (checkUninstallerFolder (view).wasOk()) << format.name;
        }

        if (format.userFolder != nullptr)
        {
            auto resolved = juce::String (format.userFolder)
                                .replace (userProgramFilesCommonPlaceholder, local + "\\Programs\\Common")
                                .replaceCharacter ('/', '\\');
            EXPECT_TRUE (checkUserUninstallerFolder (resolved, local).failed()) << format.name << ": " << resolved;
            EXPECT_TRUE (checkUserUninstallerFolder (resolved + "\\Quorvex Light", local).wasOk()) << format.name;
        }
    }
}
