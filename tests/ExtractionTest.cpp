/*
 * Runs Extraction::run on a zip built in memory and compares the files below a scratch drive root
 * with the expected ones. The manifest text and payload() describe the same product, one by its
 * objects and the other by its archive entries, so a name changed in one must change in the other.
 * Copy joins both to test drives and to a platform whose answers a test can alter. The last test
 * uses no archive and looks at the plan alone.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "JucePrinters.h"
#include "ZipTestSupport.h"
#include "engine/Extraction.h"
#include "model/InstallFolderCheck.h"

using namespace ZovAudio;

// Extract-only copies of a small product on the Linux twin, played by a user without rights:
// which objects land in which subfolder, and that a volume too small, a damaged entry or a
// subfolder already there leave nothing of the copy and everything else as it was.
namespace ExtractionCases
{
const juce::String vst3Name ("Quorvex Copy.vst3"), aaxName ("Quorvex Copy.aaxplugin");
// The path within the unpacked bundle, with forward slashes although payload() names the entry
// with backslashes, so a match also shows that the separators became folders.
const juce::String aaxBinary ("Quorvex Copy.aaxplugin/Contents/x64/Quorvex Copy.aaxplugin");

// Holds the UTF-8 bytes without a closing zero: text ("aax") makes an entry of 3 bytes.
juce::MemoryBlock text (const juce::String& t)
{
    return { t.toRawUTF8(), t.getNumBytesAsUTF8() };
}

// A plug-in in two formats, the AAX bundle as a nested archive; a hidden helper that an
// installation would start; an uninstaller, and a script an installation would write beside it.
const char* const manifestText =
    "<Manifest AppName=\"Quorvex Copy\" AppVersion=\"1.0.0\" AppUuid=\"1A2B3C4D-0000-4000-8000-0123456789AB\" CompanyName=\"Zov Audio\"><Objects>"
    "<Object objectName=\"Quorvex Copy.vst3\" isMainApplication=\"1\" objectPath=\"Quorvex Copy.vst3\" visible=\"1\""
    " installationOptional=\"1\" defaultSelection=\"1\" defaultInstallPath=\"C:/Program Files/Common Files/VST3\"/>"
    "<Object objectName=\"Quorvex Copy.aaxplugin\" objectPath=\"Quorvex Copy.aaxplugin.zip\" visible=\"1\""
    " installationOptional=\"1\" defaultSelection=\"1\" defaultInstallPath=\"C:/Program Files/Common Files/Avid/Audio/Plug-Ins\"/>"
    "<Object objectName=\"Helper\" objectPath=\"Helper/Setup.exe\" runPostInstall=\"1\" createUninstallBatScript=\"1\""
    " defaultInstallPath=\"C:/Program Files/Zov Audio/Quorvex Copy\"/>"
    "<Object objectName=\"Uninstaller\" objectPath=\"Uninstall.exe\" isUninstaller=\"1\" defaultInstallPath=\"C:/Program Files/Zov Audio/Quorvex Copy\"/>"
    "</Objects></Manifest>";

juce::MemoryBlock payload (bool damagedBundle = false)
{
    auto bundle = Testing::zipOf ({ { "Quorvex Copy.aaxplugin\\Contents\\Resources\\", {} },
                                    { "Quorvex Copy.aaxplugin\\Contents\\x64\\Quorvex Copy.aaxplugin", text ("aax") } });

    // Overwrites the checksum in the inner archive's directory and leaves the entry's bytes alone.
    // It has to happen before the outer zipOf, which takes the bundle in as an entry.
    if (damagedBundle)
        Testing::putU32 (Testing::directoryRecordOf (bundle, "Quorvex Copy.aaxplugin\\Contents\\x64\\Quorvex Copy.aaxplugin")
                             + Testing::crcField,
                         0);

    return Testing::zipOf ({ { "Quorvex Copy.vst3", text ("vst3") },
                             { "Quorvex Copy.aaxplugin.zip", bundle },
                             { "Helper\\Setup.exe", text ("setup") },
                             { "Uninstall.exe", text ("uninstall") } });
}

// The order of the members matters. The folder is resolved through Platform::get(), so the drives
// and the override must stand before it; and as members go in reverse order, the override ends
// before the platform it refers to.
struct Copy
{
    Copy() { faults.admin = false; }

    InstallationOutcome extract (const juce::StringArray& chosen, bool damagedBundle = false)
    {
        ManifestProperties manifest (false);
        manifest.setTree (ManifestProperties::parse (manifestText));
        juce::Array<ManifestObject> objects;

        // Goes through the manifest and not through the chosen names, so the objects keep the
        // manifest's order, and a name the manifest lacks is passed over without an error.
        for (auto& object : manifest.getObjects())
            if (chosen.contains (object.objectName))
                objects.add (object);

        InstallationInputs inputs;
        inputs.plan = InstallPlan::resolve (manifest, objects);
        // The block from payload() is a temporary, so the stream must keep its own copy (true);
        // otherwise it would read freed memory.
        inputs.payload = std::make_unique<juce::MemoryInputStream> (payload (damagedBundle), true);
        inputs.pauses = InstallationPauses::none();
        return Extraction::run (folder, std::move (inputs), host);
    }

    /** Every file below the drive root (drives, registry, all), relative, sorted. */
    juce::StringArray everyFile() const
    {
        juce::StringArray names;

        // Looks for files alone, so an empty folder does not show here and tests that care about
        // one ask for it directly. Paths are relative to the copy's folder: a stray file elsewhere
        // on the drives appears with a leading "../" and breaks the comparison.
        for (auto& f : drives.root.findChildFiles (juce::File::findFiles, true, "*"))
            names.add (f.getRelativePathFrom (folder));

        // Sorts with regard to case, and the expected lists must be written in that same order.
        names.sort (false);
        return names;
    }

    Testing::ScopedDrives drives;
    Testing::PlatformWithFaults faults;   // a user without administrator rights
    Platform::ScopedOverride useFaults { faults };
    Testing::QuietHost host;
    juce::File folder { Platform::get().fileForPath ("C:/Users/me/Quorvex Copy files") };
};
}   // namespace ExtractionCases

using namespace ExtractionCases;

TEST (Extraction, EachChosenObjectLandsInItsOwnSubfolderAndNothingElseIsWritten)
{
    struct Case
    {
        juce::StringArray chosen;
        juce::StringArray files;   // below the folder, sorted
    };
    // The first level is the object's subfolder and the rest is the path of its entry, hence
    // "Helper/Helper/Setup.exe". In the first case four objects are chosen but three files are
    // expected, as the uninstaller is left out.
    const Case cases[] = {
        { { vst3Name, aaxName, "Helper", "Uninstaller" },
          { "Helper/Helper/Setup.exe", aaxName + "/" + aaxBinary, vst3Name + "/" + vst3Name } },
        { { vst3Name, "Helper" }, { "Helper/Helper/Setup.exe", vst3Name + "/" + vst3Name } },
        { { aaxName }, { aaxName + "/" + aaxBinary } },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.chosen.joinIntoString (", "));
        Copy copy;
        auto outcome = copy.extract (c.chosen);

        ASSERT_EQ (outcome.kind, InstallationOutcome::Kind::succeeded) << outcome.errors.joinIntoString ("\n");
        // No record, journal, script, icon or registry key anywhere; the nested archive is gone.
        EXPECT_EQ (copy.everyFile(), c.files) << copy.host.lines.joinIntoString ("\n");
        // Counting files works as a count of objects because each extracted object here consists
        // of one file; the bundle's Resources folder is empty.
        EXPECT_EQ (outcome.installedObjects.size(), (size_t) c.files.size());

        for (auto& object : outcome.installedObjects)
            EXPECT_TRUE (Platform::get().fileForPath (object.item).exists()) << object.item;
    }

    // Checks what the file lists above cannot show: the line that explains the skipped
    // uninstaller, and the bundle's empty folder, which must be created too.
    Copy copy;
    copy.extract ({ aaxName, "Uninstaller" });
    EXPECT_TRUE (copy.host.lines.contains ("Not extracted: Uninstaller, the uninstaller of an installation.")) << copy.host.lines.joinIntoString ("\n");
    EXPECT_TRUE (copy.folder.getChildFile (aaxName + "/Quorvex Copy.aaxplugin/Contents/Resources").isDirectory());
}

TEST (Extraction, AFailedCopyLeavesNothingOfItAndEverythingElseAsItWas)
{
    using Kind = InstallationOutcome::Kind;

    struct Case
    {
        const char* what;
        bool damagedBundle;
        // A negative value leaves the platform's own answer about the volume in place.
        juce::int64 freeBytes;
        bool subfolderThere;
        Kind expected;
        const char* error;
    };
    // The three chosen objects hold 4 + 3 + 5 = 12 bytes ("vst3", "aax", "setup"), so 10 free
    // bytes cannot take them. In the damaged case the VST3 entry is sound, yet it must not stay
    // behind either.
    const Case cases[] = {
        { "a damaged entry", true, -1, false, Kind::failed, "is damaged" },
        { "a volume too small", false, 10, false, Kind::notEnoughSpace, "Not enough space on C:\\" },
        { "a subfolder there already", false, -1, true, Kind::failed, "Quorvex Copy.vst3 is there already" },
    };

    for (bool folderHoldsFiles : { false, true })
    {
        for (auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.what) + (folderHoldsFiles ? ", in a folder with a user's files" : ", in a new folder"));
            Copy copy;

            if (c.freeBytes >= 0)
                copy.faults.volumeSpace = [&c] (const juce::File&) { return Platform::VolumeSpace { "C:\\", c.freeBytes }; };

            auto put = [&copy] (const juce::String& path, const juce::String& content) {
                auto file = copy.folder.getChildFile (path);
                return file.getParentDirectory().createDirectory().wasOk() && file.replaceWithText (content);
            };

            if (folderHoldsFiles)
                ASSERT_TRUE (put ("notes.txt", "mine"));

            if (c.subfolderThere)
                ASSERT_TRUE (put (vst3Name + "/" + vst3Name, "my own build"));

            // Taken after the user's files are in place and before the run, so the later
            // comparison covers both leftovers and losses.
            const auto before = copy.everyFile();
            auto outcome = copy.extract ({ vst3Name, aaxName, "Helper" }, c.damagedBundle);

            EXPECT_EQ (outcome.kind, c.expected);
            EXPECT_TRUE (outcome.nothingChanged);
            EXPECT_TRUE (outcome.installedObjects.empty());
            EXPECT_TRUE (outcome.errors.joinIntoString ("\n").contains (c.error)) << outcome.errors.joinIntoString ("\n");
            EXPECT_EQ (copy.everyFile(), before);
            // everyFile() would miss an empty folder left behind, so the folder itself is checked:
            // it may exist afterwards only if put() created it beforehand.
            EXPECT_EQ (copy.folder.exists(), folderHoldsFiles || c.subfolderThere) << "a folder made for the copy stays";

            // The list compares names, and the product's file has this very name; only the content
            // tells whether the user's file was overwritten.
            if (c.subfolderThere)
                EXPECT_EQ (copy.folder.getChildFile (vst3Name + "/" + vst3Name).loadFileAsString(), "my own build");
        }
    }
}

TEST (Extraction, SubfolderNamesAreFolderNamesWindowsKeepsAndNeverMeet)
{
    InstallPlan installPlan;

    for (auto name : { "Synth: x64", "Synth/x64", "synth_ x64", "CON.vst3", "Tool." })
    {
        // Each object gets the same entry name, so the targets can differ by their subfolder
        // alone.
        PlannedObject object;
        object.manifest.objectName = name;
        object.entryName = "Plug.bin";
        installPlan.objects.push_back (object);
    }

    Testing::ScopedDrives drives;
    auto folder = Platform::get().fileForPath ("D:/Copies");
    juce::StringArray names;

    for (auto& object : Extraction::planInto (folder, installPlan).objects)
    {
        names.add (object.folder.getFileName());
        EXPECT_EQ (object.target, object.folder.getChildFile ("Plug.bin"));
        // folder is a file on the test drives, while folderText is the Windows spelling of the
        // same place, with drive letter and backslashes.
        EXPECT_EQ (object.folderText, "D:\\Copies\\" + object.folder.getFileName());
        EXPECT_TRUE (checkInstallFolder (object.folderText).wasOk()) << object.folderText;
    }

    // In order: the colon and the slash each become "_"; "synth_ x64" differs from the first
    // result by case alone, which Windows treats as the same folder, so it gets " (2)"; CON is a
    // device name even with an extension, so it gets a "_" in front; the closing dot, which
    // Windows would drop, is removed.
    EXPECT_EQ (names, juce::StringArray ({ "Synth_ x64", "Synth_x64", "synth_ x64 (2)", "_CON.vst3", "Tool" }));
}
