/*
 * Checks which differences checkPersistedManifest tolerates between a stored manifest and the
 * embedded one. Most tests parse a small manifest, change a copy of it and compare the verdict
 * with the one listed in a table. Folders get tables of their own, because a folder the user may
 * choose has to be a plain local path as well. For accepted folders the test goes on to
 * makeUninstallScriptText and looks at the line that the folder ends up in.
 */
#include <gtest/gtest.h>

#include "model/InstallFolderCheck.h"
#include "engine/PersistedManifestCheck.h"
#include "engine/UninstallScript.h"
#include "model/ManifestProperties.h"

using namespace ZovAudio;

namespace
{
// The tests address the objects by position: 0 is optional and allows a user folder, 1 is required
// and has its folder fixed, 2 is optional with its folder fixed. Flags appear both as "1" and as
// "true".
const char* embeddedXml =
    "<Manifest AppName=\"Quorvex Light\" AppVersion=\"1.1.2\" AppUuid=\"u\" CompanyName=\"Zov Audio\" WebLink=\"\">"
    "<PreRun><HasOpenGLOption value=\"true\" defaultValue=\"false\"/></PreRun>"
    "<Objects>"
    "<Object objectName=\"VST3\" objectPath=\"Q.vst3\" installationOptional=\"1\" allowUserPath=\"1\" defaultInstallPath=\"C:/VST3\"/>"
    "<Object objectName=\"App\" objectPath=\"Q.exe\" installationOptional=\"0\" runPostInstall=\"1\" defaultInstallPath=\"C:/Zov\"/>"
    "<Object objectName=\"AAX\" objectPath=\"Q.aax.zip\" installationOptional=\"true\" defaultInstallPath=\"C:/AAX\"/>"
    "</Objects><PostRun/></Manifest>";

juce::ValueTree embedded() { return ManifestProperties::parse (embeddedXml); }

// A ValueTree is a handle to shared data, so a property set on the returned object changes the
// caller's manifest even though the parameter is passed by value.
juce::ValueTree object (juce::ValueTree manifest, int index)
{
    return manifest.getChildWithName (Ids::Objects).getChild (index);
}
}

TEST (PersistedManifestCheck, UserChoicesPassAndEverythingElseIsRefused)
{
    struct Case
    {
        const char* what;
        // Takes the tree by reference, so that the last row can put a different tree in its place.
        std::function<void (juce::ValueTree&)> change;
        bool accepted;
    };
    // Leaving out optional objects is accepted, but the remaining ones must keep their order and
    // their attributes. In the second row, index 2 is removed before index 0, because removing 0
    // first would move the last object to index 1. Changes in PreRun do not count.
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
        // The second argument is parsed afresh, so the change made to the persisted tree cannot
        // reach the side it is compared with.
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
    // Copies the properties and children into an existing Manifest node, so the tree under test is
    // a child of AppProperties and not a root of its own.
    copy.copyPropertiesAndChildrenFrom (shipped.getTree(), nullptr);

    EXPECT_TRUE (checkPersistedManifest (copy, ManifestProperties::parse (ManifestProperties::getEmbeddedText())).wasOk());
}

namespace
{
// The user's folder for the first object, which allows one; `del` is the line the
// uninstaller script then holds for the object's file (accepted rows only).
struct FolderCase
{
    const char* what;
    juce::String folder;
    bool accepted;
    juce::String del;
};

// The first row shows the whole conversion: "D:/My VST3 100%" plus "/Q.vst3" gets backslashes, and
// its percent sign is doubled because a batch file reads a single one as the start of a variable.
// Ampersands and brackets are accepted. A colon is allowed only after the drive letter, and that
// letter must be followed by a slash or backslash.
const FolderCase userFolders[] = {
    { "spaces and percent", "D:/My VST3 100%", true, "    echo Could not remove \"D:\\My VST3 100%%\\Q.vst3\"" },
    { "backslashes, non-ASCII", juce::String::fromUTF8 ("C:\\Users\\J\xc3\xb6rg\\VST3 (x64) & more"), true,
      juce::String::fromUTF8 ("    echo Could not remove \"C:\\Users\\J\xc3\xb6rg\\VST3 (x64) & more\\Q.vst3\"") },
    { "quote and ampersand", "C:/VST3\" & calc & \"", false, {} },
    { "line break", "C:/VST3\r\ndel /s /q C:\\*", false, {} },
    { "line feed alone", "C:/VST3\nrem", false, {} },
    { "less than", "C:/VST3<x", false, {} },
    { "greater than", "C:/VST3>x", false, {} },
    { "pipe", "C:/VST3|x", false, {} },
    { "wildcard star", "C:/VST3/*", false, {} },
    { "wildcard question mark", "C:/VST?", false, {} },
    { "stream colon", "C:/VST3:evil", false, {} },
    { "relative", "VST3", false, {} },
    { "empty", "", false, {} },
    { "drive-relative", "C:VST3", false, {} },
    { "rooted without drive", "/VST3", false, {} },
    { "UNC", "\\\\server\\share\\VST3", false, {} },
    { "UNC with slashes", "//server/share/VST3", false, {} },
};
}

TEST (PersistedManifestCheck, UserFolderIsAcceptedOnlyAsAPlainLocalPath)
{
    for (auto& c : userFolders)
    {
        auto persisted = embedded().createCopy();
        object (persisted, 0).setProperty (Ids::defaultInstallPath, c.folder, nullptr);
        auto result = checkPersistedManifest (persisted, embedded());
        EXPECT_EQ (result.wasOk(), c.accepted) << c.what << ": " << result.getErrorMessage();
        // The check for a folder on its own has to give the same verdict as the check of the whole
        // manifest.
        EXPECT_EQ (checkInstallFolder (c.folder).wasOk(), c.accepted) << c.what;

        if (! c.accepted)
        {
            // The message has to name the object concerned, but it must stay on one line even when
            // the refused folder contains line breaks.
            EXPECT_TRUE (result.getErrorMessage().contains ("\"Q.vst3\"")) << c.what << ": " << result.getErrorMessage();
            EXPECT_FALSE (result.getErrorMessage().containsAnyOf ("\r\n")) << c.what;
            continue;
        }

        // What an accepted folder becomes in the uninstaller script: the same path, "%" doubled,
        // and no line more than for any other folder.
        auto scriptLines = [] (const juce::String& folder) {
            UninstallScriptContents contents { "Q", { folder + "/Q.vst3" }, { folder }, "K", folder + "/U.bat", folder + "/U.txt", {}, false, {} };
            return juce::StringArray::fromLines (makeUninstallScriptText (contents));
        };
        auto lines = scriptLines (c.folder);
        EXPECT_TRUE (lines.contains (c.del)) << c.what << "\n"
                                             << lines.joinIntoString ("\n");
        // Compared with the script for the plain folder C:\A, so a folder that broke a line in two
        // would show as a higher count.
        EXPECT_EQ (lines.size(), scriptLines ("C:\\A").size());
    }
}

TEST (PersistedManifestCheck, FoldersOfTheInstallersOwnManifestAreCheckedToo)
{
    // A manifest that slipped past the build's check: its folders are refused at hand-over.
    struct Case
    {
        const char* folder;
        bool accepted;
    };
    const Case cases[] = {
        { "", false },
        { "Plug-Ins", false },
        { "C:", false },
        { "C:/__userAppDataDir__/Zov Audio", true },
        { "C:/__commonAppDataDir__", true },
        { "C:\\", true },
    };

    for (auto& c : cases)
    {
        auto manifest = embedded();
        object (manifest, 1).setProperty (Ids::defaultInstallPath, c.folder, nullptr);
        // The manifest is checked against a copy of itself, so nothing differs and a refusal can
        // only come from the folder. Object 1 is used because its folder is not the user's choice.
        // Placeholders pass unresolved, and "C:" alone is refused while "C:\" is accepted.
        EXPECT_EQ (checkPersistedManifest (manifest.createCopy(), manifest).wasOk(), c.accepted) << c.folder;
    }
}
