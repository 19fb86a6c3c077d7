#include <gtest/gtest.h>

#include "engine/InUseCheck.h"
#include "platform/Platform.h"

using namespace ZovAudio;

TEST (InUseCheck, NamesTheFileAndEveryProgramOnce)
{
    struct Case
    {
        juce::StringArray programs;
        const char* message;
    };
    const Case cases[] = {
        { { "Ableton Live 11 Suite" }, "Quorvex Light.vst3 is in use by Ableton Live 11 Suite. Close it, then run the installer again." },
        { { "Reaper.exe", "reaper.exe", "Cubase.exe" }, "Quorvex Light.vst3 is in use by Reaper.exe and Cubase.exe. Close it, then run the installer again." },
        { { "A.exe", "B.exe", "C.exe" }, "Quorvex Light.vst3 is in use by A.exe, B.exe and C.exe. Close it, then run the installer again." },
        // The system did not say which (a file opened without sharing by a service, say).
        { {}, "Quorvex Light.vst3 is in use by another program. Close it, then run the installer again." },
    };

    for (auto& c : cases)
        EXPECT_EQ (inUseMessage ({ "C:\\Program Files\\Common Files\\VST3\\Quorvex Light.vst3", c.programs }), c.message);
}

// What a run asks about before writing: the plain files it writes, and the installed files of
// the objects it writes again or that this version no longer has; never those of an installed
// object the user left out this time, which stays as it is.
TEST (InUseCheck, TheFilesARunReplacesComeFromThePlanAndTheInstalledRecord)
{
    InstallPlan plan;
    plan.objects.add ({});
    plan.objects.getReference (0).objectName = "Quorvex Light.vst3";
    plan.objects.getReference (0).objectPath = "Quorvex Light.vst3";
    plan.objects.getReference (0).defaultInstallPath = "C:/Program Files/Common Files/VST3";
    plan.objects.add ({});
    plan.objects.getReference (1).objectName = "Quorvex Light.aaxplugin";
    plan.objects.getReference (1).objectPath = "Quorvex Light.aaxplugin.zip";
    plan.objects.getReference (1).defaultInstallPath = "C:/Program Files/Common Files/Avid/Audio/Plug-Ins";
    plan.productObjects = { "Quorvex Light.vst3", "Quorvex Light.aaxplugin", "Samples" };

    InstallRecord installed;
    installed.objectNamed ("Quorvex Light.aaxplugin").files = { "C:\\AAX\\Quorvex Light.aaxplugin\\Contents\\x64\\Quorvex Light.aaxplugin" };
    installed.objectNamed ("Samples").files = { "D:\\Samples\\kit.wav" };
    installed.objectNamed ("Legacy Editor").files = { "C:\\Legacy\\editor.exe", "C:\\Legacy\\editor.dll" };

    auto vst3 = Platform::get().nativePathOf (targetOf (plan.objects[0]));
    EXPECT_TRUE (vst3.endsWith ("Quorvex Light.vst3")) << vst3;
    juce::StringArray expected { vst3, "C:\\AAX\\Quorvex Light.aaxplugin\\Contents\\x64\\Quorvex Light.aaxplugin" };
    expected.addArray ({ "C:\\Legacy\\editor.exe", "C:\\Legacy\\editor.dll" });
    EXPECT_EQ (filesReplacedBy (plan, installed), expected);

    juce::Array<HeldFile> held;
    held.add ({ "C:\\VST3\\Quorvex Light.vst3", juce::StringArray ("Ableton Live") });
    EXPECT_EQ (inUseMessagesForRetry (held),
               juce::StringArray ("Quorvex Light.vst3 is in use by Ableton Live. Close it, then press Retry."));
}
