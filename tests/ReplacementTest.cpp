/*
 * Hands replacedBy an install plan and a record of earlier installed files, and checks the files
 * and object names that come back. The plan is resolved from a manifest of three objects of which
 * two are chosen, and the record is filled in by hand so that each object stands for a different
 * case.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "JucePrinters.h"
#include "engine/Replacement.h"

using namespace ZovAudio;

namespace
{
ManifestObject object (const char* name, const char* path, const char* folder)
{
    ManifestObject o;
    o.objectName = name;
    o.objectPath = path;
    o.defaultInstallPath = folder;
    return o;
}
}

// What a run replaces: the plain files it writes, and the installed files of the objects it
// writes again or that this version no longer has; never those of an installed object the user
// left out this time, which stays as it is.
TEST (Replacement, TheFilesARunReplacesComeFromThePlanAndTheInstalledRecord)
{
    Testing::ScopedDrives drives;
    drives.driveC().createDirectory();
    ManifestProperties manifest (false);
    manifest.setTree (ManifestProperties::parse (R"(<Manifest AppName="Quorvex Light" AppVersion="1.1.2"><Objects>
        <Object objectName="Quorvex Light.vst3" objectPath="Quorvex Light.vst3" defaultInstallPath="C:/Program Files/Common Files/VST3"/>
        <Object objectName="Quorvex Light.aaxplugin" objectPath="Quorvex Light.aaxplugin.zip" defaultInstallPath="C:/Program Files/Common Files/Avid/Audio/Plug-Ins"/>
        <Object objectName="Samples" objectPath="Samples.zip" defaultInstallPath="D:/Samples"/></Objects></Manifest>)"));
    auto plan = InstallPlan::resolve (manifest, { object ("Quorvex Light.vst3", "Quorvex Light.vst3", "C:/Program Files/Common Files/VST3"),
                                                  object ("Quorvex Light.aaxplugin", "Quorvex Light.aaxplugin.zip",
                                                          "C:/Program Files/Common Files/Avid/Audio/Plug-Ins") });

    InstallRecord installed;
    // Recorded in another folder than the plan would use, so the expected path below shows that
    // the record decides for this object.
    installed.objectNamed ("Quorvex Light.aaxplugin").files = { "C:\\AAX\\Quorvex Light.aaxplugin\\Contents\\x64\\Quorvex Light.aaxplugin" };
    // In the manifest but not chosen: its file must not turn up in the result.
    installed.objectNamed ("Samples").files = { "D:\\Samples\\kit.wav" };
    // In the record but not in the manifest, so both its files count as replaced.
    installed.objectNamed ("Legacy Editor").files = { "C:\\Legacy\\editor.exe", "C:\\Legacy\\editor.dll" };

    auto replaced = replacedBy (plan, installed);
    EXPECT_EQ (replaced.files, juce::StringArray ({ "C:\\Program Files\\Common Files\\VST3\\Quorvex Light.vst3",
                                                    "C:\\AAX\\Quorvex Light.aaxplugin\\Contents\\x64\\Quorvex Light.aaxplugin",
                                                    "C:\\Legacy\\editor.exe", "C:\\Legacy\\editor.dll" }));
    // The VST3 file is replaced as a plain file, but it has no entry in the record and so is not
    // named here.
    EXPECT_EQ (replaced.objects, juce::StringArray ({ "Quorvex Light.aaxplugin", "Legacy Editor" }));
}
