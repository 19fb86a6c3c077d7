#include <gtest/gtest.h>

#include "engine/PersistedManifestCheck.h"
#include "model/ManifestProperties.h"

using namespace ZovAudio;

namespace
{
    const char* embeddedXml =
        "<Manifest AppName=\"Quorvex Light\" AppVersion=\"1.1.2\" AppUuid=\"u\" CompanyName=\"Zov Audio\" WebLink=\"\">"
        "<PreRun><HasOpenGLOption value=\"true\" defaultValue=\"false\"/></PreRun>"
        "<Objects>"
        "<Object objectName=\"VST3\" objectPath=\"Q.vst3\" installationOptional=\"1\" allowUserPath=\"1\" defaultInstallPath=\"C:/VST3\"/>"
        "<Object objectName=\"App\" objectPath=\"Q.exe\" installationOptional=\"0\" runPostInstall=\"1\" defaultInstallPath=\"C:/Zov\"/>"
        "<Object objectName=\"AAX\" objectPath=\"Q.aax.zip\" installationOptional=\"true\" defaultInstallPath=\"C:/AAX\"/>"
        "</Objects><PostRun/></Manifest>";

    juce::ValueTree embedded()   { return ManifestProperties::parse (embeddedXml); }

    juce::ValueTree object (juce::ValueTree manifest, int index)
    {
        return manifest.getChildWithName (Ids::Objects).getChild (index);
    }
}

TEST (PersistedManifestCheck, UserChoicesPassAndEverythingElseIsRefused)
{
    struct Case { const char* what; std::function<void (juce::ValueTree&)> change; bool accepted; };
    const Case cases[] = {
        { "unchanged copy", [] (juce::ValueTree&) {}, true },
        { "optional objects deselected", [] (juce::ValueTree& m) { m.getChildWithName (Ids::Objects).removeChild (2, nullptr);
                                                                    m.getChildWithName (Ids::Objects).removeChild (0, nullptr); }, true },
        { "user folder where allowed", [] (juce::ValueTree& m) { object (m, 0).setProperty (Ids::defaultInstallPath, "D:/My VST3", nullptr); }, true },
        { "opengl choice elsewhere", [] (juce::ValueTree& m) { m.getChildWithName ("PreRun").removeAllChildren (nullptr); }, true },

        { "required object missing", [] (juce::ValueTree& m) { m.getChildWithName (Ids::Objects).removeChild (1, nullptr); }, false },
        { "folder where not allowed", [] (juce::ValueTree& m) { object (m, 1).setProperty (Ids::defaultInstallPath, "C:/Windows", nullptr); }, false },
        { "program path changed", [] (juce::ValueTree& m) { object (m, 1).setProperty (Ids::objectPath, "cmd.exe", nullptr); }, false },
        { "post-install switched on", [] (juce::ValueTree& m) { object (m, 2).setProperty (Ids::runPostInstall, "1", nullptr); }, false },
        { "script switched on", [] (juce::ValueTree& m) { object (m, 0).setProperty (Ids::createUninstallBatScript, "true", nullptr); }, false },
        { "uuid changed", [] (juce::ValueTree& m) { m.setProperty (Ids::AppUuid, "x}\\..\\Run", nullptr); }, false },
        { "header attribute added", [] (juce::ValueTree& m) { m.setProperty ("Extra", "1", nullptr); }, false },
        { "object added", [] (juce::ValueTree& m) { m.getChildWithName (Ids::Objects).appendChild (object (m, 2).createCopy(), nullptr); }, false },
        { "objects reordered", [] (juce::ValueTree& m) { m.getChildWithName (Ids::Objects).moveChild (0, 2, nullptr); }, false },
        { "attribute removed", [] (juce::ValueTree& m) { object (m, 2).removeProperty (Ids::objectName, nullptr); }, false },
        { "no manifest at all", [] (juce::ValueTree& m) { m = juce::ValueTree ("Other"); }, false },
    };

    for (auto& c : cases)
    {
        auto persisted = embedded().createCopy();
        c.change (persisted);
        auto result = checkPersistedManifest (persisted, embedded());
        EXPECT_EQ (result.wasOk(), c.accepted) << c.what << ": " << result.getErrorMessage();

        if (! c.accepted)
            EXPECT_TRUE (result.getErrorMessage().isNotEmpty()) << c.what;
    }
}

TEST (PersistedManifestCheck, ShippedManifestCopiedAsTheApplicationDoesIsAccepted)
{
    ManifestProperties shipped (true);
    juce::ValueTree persisted ("AppProperties");
    auto copy = persisted.getOrCreateChildWithName (Ids::Manifest, nullptr);
    copy.copyPropertiesAndChildrenFrom (shipped.getTree(), nullptr);

    EXPECT_TRUE (checkPersistedManifest (copy, ManifestProperties::parse (ManifestProperties::getEmbeddedText())).wasOk());
}
