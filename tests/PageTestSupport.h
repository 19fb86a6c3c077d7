#pragma once

#include "EngineTestSupport.h"
#include "ScopedTempFolder.h"
#include "model/AppProperties.h"
#include "model/ManifestProperties.h"
#include "model/RuntimeProperties.h"
#include "app/PageAnswers.h"
#include "ui/PageContext.h"

namespace ZovAudio::Testing
{

/** The shipped manifest's shape: two optional objects, OpenGL offered and off by default. */
inline const char* const shippedLikeManifest = R"(<Manifest AppName="Quorvex Light" AppVersion="1.1.2" AppUuid="u" CompanyName="Zov Audio">
  <PreRun><HasOpenGLOption value="true" defaultValue="false"/></PreRun>
  <Objects>
    <Object objectName="Quorvex Light.vst3" objectPath="Quorvex Light.vst3" visible="1" allowUserPath="0" installationOptional="1" defaultSelection="1" defaultInstallPath="C:/Program Files/Common Files/VST3"/>
    <Object objectName="Quorvex Light.aaxplugin" objectPath="Quorvex Light.aaxplugin.zip" visible="1" allowUserPath="0" installationOptional="1" defaultSelection="1" defaultInstallPath="C:/Program Files/Common Files/Avid/Audio/Plug-Ins"/>
  </Objects>
</Manifest>)";

/** Everything a page needs, in a throw-away roaming folder, with the admin answer chosen. */
struct PageFixture
{
    explicit PageFixture (const char* manifestXml = shippedLikeManifest, bool admin = true)
    {
        platform.admin = admin;
        platform.specialFolder = [this] (Platform::SpecialFolder f) {
            return f == Platform::SpecialFolder::roamingAppData ? roaming().getFullPathName()
                                                                : Platform::native().getSpecialFolderPath (f);
        };

        AppProperties app;
        app.setTree ({}, true);
        RuntimeProperties runtime;
        runtime.setTree ({}, true);
        runtime.setBool (Ids::AdminPermissions, admin);

        context.persistedTree = app.getTree();
        context.runtimeTree = runtime.getTree();
        context.manifestTree = ManifestProperties::parse (manifestXml);
        context.propertiesFile = roaming().getChildFile ("Zov Audio/Quorvex Light Installer/AppProperties.properties");
        context.answers = pageAnswers();
    }

    juce::File roaming() const { return temp.folder.getChildFile ("Roaming"); }

    juce::ValueTree manifestChild() { return context.persistedTree.getChildWithName (Ids::Manifest); }

    // Reads the objects from the persisted tree, where the choices are stored, and not from the
    // parsed manifest. Before anything is stored there the child trees are invalid, the loop finds
    // nothing and the list is empty.
    juce::StringArray chosenObjectPaths()
    {
        juce::StringArray paths;

        for (auto object : manifestChild().getChildWithName (Ids::Objects))
            paths.add (object[Ids::objectPath].toString());

        return paths;
    }

    // The order matters: the override refers to the platform, so it is declared after it and is
    // destroyed before it. The folder comes first and outlives both.
    ScopedTempFolder temp;
    PlatformWithFaults platform;
    Platform::ScopedOverride inPlace { platform };
    Installer::PageContext context;
};

/** What an installation of `count` objects (up to six) tells the result page: folders short and
    long, the long ones beyond what the page shows whole. */
inline std::vector<InstalledObject> installedObjects (int count)
{
    // "Lucía" in UTF-8: the literal ends after the escape, as a hex escape takes every hex digit after it.
    constexpr char userPresets[] = "C:\\Users\\Ana Luc\xc3\xad"
                                   "a Fern\xc3\xa1ndez-Castellanos\\Documents\\Zov Audio\\Quorvex Light\\User Presets";
    static_assert (userPresets[16] == '\xc3' && userPresets[17] == '\xad' && userPresets[18] == 'a', "í, then a");
    const char* names[] = { "Quorvex Light.vst3", "Quorvex Light.aaxplugin", "Quorvex Light.clap", "Factory presets", "User presets", "Manual.pdf" };
    const juce::String folders[] = { "C:\\Program Files\\Common Files\\VST3",
                                     "C:\\Program Files\\Common Files\\Avid\\Audio\\Plug-Ins",
                                     "C:\\Program Files\\Common Files\\CLAP\\x64",
                                     "C:\\ProgramData\\Zov Audio\\Quorvex Light\\Factory Presets\\Shared Libraries\\Synths and Textures",
                                     juce::String (juce::CharPointer_UTF8 (userPresets)),
                                     "C:\\Program Files\\Zov Audio\\Quorvex Light" };
    std::vector<InstalledObject> objects;

    for (int i = 0; i < count; ++i)
        objects.push_back ({ names[i], folders[i], folders[i] + "\\" + names[i] });

    return objects;
}

/** Runs the message loop for a while, so posted calls and timers get their turn. */
inline void pumpMessages (int ms)
{
    // Has to be called on the message thread, and blocks it for about this long while it delivers
    // messages.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

}   // namespace ZovAudio::Testing
