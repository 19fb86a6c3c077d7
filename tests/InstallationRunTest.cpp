#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "JucePrinters.h"
#include "engine/InstallationRun.h"
#include "engine/InstalledProduct.h"
#include "engine/Journal.h"
#include "engine/ProductFolders.h"
#include "engine/Replacement.h"
#include "engine/UninstallRegistryEntry.h"

#include <fcntl.h>
#include <grp.h>
#include <iostream>
#include <sys/wait.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace ZovAudio;

// Installation runs of a small two-release product on the Linux twin, through the run's own
// inputs: update, repair, downgrade, what an update leaves behind, files in use, a full volume and
// recovery from a journal at each step. Each run installs into a throw-away drive C.
namespace
{
const juce::String uuid ("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");
const juce::String vst3Folder ("C:/Program Files/Common Files/VST3");
const juce::String aaxFolder ("C:/Program Files/Common Files/Avid/Audio/Plug-Ins");
const juce::String ownFolder ("C:/Program Files/Zov Audio/Quorvex Run");
const juce::String presetsFolder ("C:/ProgramData/Zov Audio/Quorvex Run Presets");

// Release 1 has a presets file in its AAX bundle and two objects that release 2 no longer has:
// "Legacy" beside the uninstaller, and "Factory Presets" in a folder of its own that release 2
// does not use. An update must remove all three.
struct Release
{
    juce::String version;
    bool hasLegacy = false;
    juce::String own = ownFolder;   // the uninstaller's folder
    bool vst3FolderChoosable = false;
    bool hasFactoryPresets = true;   // with Legacy
    bool presets() const { return hasLegacy && hasFactoryPresets; }
};

// A ZIP holds times from 1980 on.
const juce::Time zipTime (2026, 0, 1, 12, 0);

juce::MemoryBlock zipOf (const std::vector<std::pair<juce::String, juce::String>>& entries)
{
    juce::ZipFile::Builder builder;

    for (auto& [name, text] : entries)
        builder.addEntry (new juce::MemoryInputStream (text.toRawUTF8(), text.getNumBytesAsUTF8(), true), 0, name, zipTime);

    juce::MemoryOutputStream out;
    builder.writeToStream (out, nullptr);
    return out.getMemoryBlock();
}

juce::String manifestText (const Release& r)
{
    juce::String text;
    text << "<Manifest AppName=\"Quorvex Run\" AppVersion=\"" << r.version << "\" AppUuid=\"" << uuid
         << "\" CompanyName=\"Zov Audio\"><Objects>"
         << "<Object objectName=\"Quorvex Run.vst3\" isMainApplication=\"1\" objectPath=\"Quorvex Run.vst3\" visible=\"1\""
         << (r.vst3FolderChoosable ? " allowUserPath=\"1\"" : "")
         << " installationOptional=\"1\" defaultSelection=\"1\" defaultInstallPath=\""
         << vst3Folder << "\"/>"
         << "<Object objectName=\"Quorvex Run.aaxplugin\" objectPath=\"Quorvex Run.aaxplugin.zip\" visible=\"1\""
            " installationOptional=\"1\" defaultSelection=\"1\" defaultInstallPath=\""
         << aaxFolder << "\"/>"
         << "<Object objectName=\"Notes\" objectPath=\"Notes.txt\" createUninstallBatScript=\"1\" defaultInstallPath=\"" << r.own << "\"/>";

    if (r.hasLegacy)
        text << "<Object objectName=\"Legacy\" objectPath=\"Legacy.dll\" defaultInstallPath=\"" << r.own << "\"/>";

    if (r.presets())
        text << "<Object objectName=\"Factory Presets\" objectPath=\"Warm.vstpreset\" defaultInstallPath=\"" << presetsFolder << "\"/>";

    return text + "</Objects></Manifest>";
}

juce::MemoryBlock payloadOf (const Release& r)
{
    std::vector<std::pair<juce::String, juce::String>> bundle { { "Quorvex Run.aaxplugin/Contents/x64/Quorvex Run.aaxplugin", "aax " + r.version } };

    if (r.hasLegacy)
        bundle.push_back ({ "Quorvex Run.aaxplugin/Contents/Resources/presets.txt", "presets " + r.version });

    auto nested = zipOf (bundle);
    std::vector<std::pair<juce::String, juce::String>> entries { { "Quorvex Run.vst3", "vst3 " + r.version },
                                                                 { "Notes.txt", "notes " + r.version } };

    if (r.hasLegacy)
        entries.push_back ({ "Legacy.dll", "legacy " + r.version });

    if (r.presets())
        entries.push_back ({ "Warm.vstpreset", "warm " + r.version });

    juce::ZipFile::Builder builder;

    for (auto& [name, text] : entries)
        builder.addEntry (new juce::MemoryInputStream (text.toRawUTF8(), text.getNumBytesAsUTF8(), true), 0, name, zipTime);

    builder.addEntry (new juce::MemoryInputStream (nested, true), 0, "Quorvex Run.aaxplugin.zip", zipTime);
    juce::MemoryOutputStream out;
    builder.writeToStream (out, nullptr);
    return out.getMemoryBlock();
}

// Thrown at a step to end the run there, as a power cut would: nothing after it runs.
struct PowerCut
{
};

struct Machine
{
    InstallationInputs inputsFor (const Release& r, bool downgradeAllowed = false, bool replaceInUse = false)
    {
        ManifestProperties manifest (false);
        manifest.setTree (ManifestProperties::parse (manifestText (r)));

        // The folders chosen (for an object whose folder may be chosen), by object name.
        auto chosen = manifest.getObjects();

        for (auto& object : chosen)
            if (chosenFolders.containsKey (object.objectName))
                object.defaultInstallPath = chosenFolders[object.objectName];

        InstallationInputs inputs;
        inputs.plan = InstallPlan::resolve (manifest, chosen, Platform::get(), scope);
        inputs.plan.downgradeAllowed = downgradeAllowed;
        inputs.plan.replaceInUse = replaceInUse;
        inputs.payload = std::make_unique<juce::MemoryInputStream> (payloadOf (r), true);
        inputs.installed = findInstalledProduct (uuid, "Quorvex Run", scope);
        inputs.pauses = InstallationPauses::none();
        return inputs;
    }

    InstallationOutcome install (const Release& r, bool downgradeAllowed = false, bool replaceInUse = false)
    {
        host.lines.clear();
        return runInstallation (inputsFor (r, downgradeAllowed, replaceInUse), host);
    }

    /** A run that ends at `step` as if the power went. */
    void installUntil (const Release& r, const char* step)
    {
        auto inputs = inputsFor (r);
        inputs.atStep = [step] (const char* at) {
            if (juce::String (at) == step)
                throw PowerCut();
        };
        EXPECT_THROW (runInstallation (std::move (inputs), host), PowerCut) << step;
    }

    juce::File file (const juce::String& path) const { return Platform::get().fileForPath (path); }
    juce::File vst3() const { return file (vst3Folder + "/Quorvex Run.vst3"); }
    juce::File aaxBinary() const { return file (aaxFolder + "/Quorvex Run.aaxplugin/Contents/x64/Quorvex Run.aaxplugin"); }
    juce::File presets() const { return file (aaxFolder + "/Quorvex Run.aaxplugin/Contents/Resources/presets.txt"); }
    juce::File legacy() const { return file (ownFolder + "/Legacy.dll"); }
    juce::File factoryPreset() const { return file (presetsFolder + "/Warm.vstpreset"); }
    juce::File script() const { return file (ownFolder + "/Uninstall Quorvex Run.bat"); }

    juce::String installedVersion() const { return findInstalledProduct (uuid, "Quorvex Run", scope).version; }

    /** Every file below drive C, relative, sorted: nothing temporary may be among them. */
    juce::StringArray filesOnDriveC() const
    {
        juce::StringArray names;

        for (auto& f : drives.driveC().findChildFiles (juce::File::findFiles, true, "*"))
            names.add (f.getRelativePathFrom (drives.driveC()));

        names.sort (false);
        return names;
    }

    /** The files of a whole, clean installation of `r` and nothing else. */
    void expectExactly (const Release& r) const
    {
        EXPECT_EQ (installedVersion(), r.version);
        EXPECT_EQ (vst3().loadFileAsString(), "vst3 " + r.version);
        EXPECT_EQ (aaxBinary().loadFileAsString(), "aax " + r.version);
        EXPECT_EQ (presets().existsAsFile(), r.hasLegacy);
        EXPECT_EQ (legacy().existsAsFile(), r.hasLegacy);
        EXPECT_EQ (factoryPreset().existsAsFile(), r.presets());
        EXPECT_EQ (file (presetsFolder).exists(), r.presets()) << "the folder an object of its own went to";
        EXPECT_TRUE (script().existsAsFile());

        // A held file's old copy waits for the restart under its own name; nothing else of the run
        // stays in the product's folders.
        for (auto& name : filesOnDriveC())
            if (name.startsWith ("Program Files") && ! name.contains ("Other Vendor"))
                EXPECT_FALSE (name.contains (".zov-new") || name.contains (".zov-old") || name.contains (".zov-whole")
                              || name.endsWith ("journal.txt"))
                    << name;

        auto record = findInstalledProduct (uuid, "Quorvex Run").record;
        EXPECT_EQ (record.version, r.version);
        EXPECT_EQ (record.allFiles().contains (Platform::get().nativePathOf (legacy())), r.hasLegacy);
        EXPECT_EQ (record.allFiles().contains (Platform::get().nativePathOf (factoryPreset())), r.presets());

        // The folders made on the way to the product's own stay recorded, for the uninstaller.
        EXPECT_TRUE (record.foldersDeepestFirst().contains ("C:\\Program Files\\Common Files\\Avid")) << record.toText();
    }

    Testing::ScopedDrives drives;
    Testing::QuietHost host;
    InstallScope scope = InstallScope::machine;
    juce::StringPairArray chosenFolders;
};

const Release release1 { "1.0.0", true }, release2 { "2.0.0", false };
}

TEST (InstallationRun, UpdateRepairAndDowngradeEachLeaveOneWholeVersion)
{
    using Kind = InstallationOutcome::Kind;

    struct Case
    {
        const char* what;
        std::optional<Release> installedFirst;
        Release release;
        bool downgradeAllowed;
        Kind expected;
        Release onTheMachine;
        const char* logLine;
    };
    const Case cases[] = {
        { "first install", std::nullopt, release1, false, Kind::succeeded, release1, "Installing Quorvex Run v1.0.0" },
        { "update: what 2.0.0 no longer has goes", release1, release2, false, Kind::succeeded, release2, "Updating Quorvex Run 1.0.0 to 2.0.0" },
        { "repair", release2, release2, false, Kind::succeeded, release2, "Repairing Quorvex Run 2.0.0" },
        { "downgrade refused", release2, release1, false, Kind::downgradeRefused, release2, nullptr },
        { "downgrade agreed", release2, release1, true, Kind::succeeded, release1, "Replacing Quorvex Run 2.0.0 with the older 1.0.0" },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Machine machine;

        if (c.installedFirst.has_value())
            ASSERT_EQ (machine.install (*c.installedFirst).kind, Kind::succeeded);

        auto outcome = machine.install (c.release, c.downgradeAllowed);
        EXPECT_EQ (outcome.kind, c.expected) << outcome.errors.joinIntoString ("\n");
        EXPECT_EQ (outcome.nothingChanged, c.expected != Kind::succeeded);
        machine.expectExactly (c.onTheMachine);

        if (c.logLine != nullptr)
            EXPECT_TRUE (machine.host.lines.contains (c.logLine)) << machine.host.lines.joinIntoString ("\n");

        // An update removes what the new release lacks; a repair writes everything again, the
        // entry's icon too, and removes nothing. Nothing of the product is ignored.
        auto log = machine.host.lines.joinIntoString ("\n");
        EXPECT_FALSE (log.contains ("Ignoring " + Platform::get().nativePathOf (machine.factoryPreset()))) << log;

        if (juce::String (c.what) == "repair")
            EXPECT_FALSE (log.contains ("Removing ")) << log;
        else if (juce::String (c.what).startsWith ("update"))
            EXPECT_TRUE (log.contains ("Removing " + Platform::get().nativePathOf (machine.factoryPreset()))) << log;
    }
}

// What the result page and the log's closing lines show: each object's item and the folder
// holding it, a bundle unpacked from a nested archive as the bundle; a refused run points nowhere.
TEST (InstallationRun, TheOutcomeSaysWhereEachObjectWent)
{
    Machine machine;
    const juce::String vst3 ("C:\\Program Files\\Common Files\\VST3"), aax ("C:\\Program Files\\Common Files\\Avid\\Audio\\Plug-Ins"),
        own ("C:\\Program Files\\Zov Audio\\Quorvex Run");
    const std::vector<InstalledObject> expected {
        { "Quorvex Run.vst3", vst3, vst3 + "\\Quorvex Run.vst3" },
        { "Quorvex Run.aaxplugin", aax, aax + "\\Quorvex Run.aaxplugin" },
        { "Notes", own, own + "\\Notes.txt" },
        { "Legacy", own, own + "\\Legacy.dll" },
        { "Factory Presets", "C:\\ProgramData\\Zov Audio\\Quorvex Run Presets", "C:\\ProgramData\\Zov Audio\\Quorvex Run Presets\\Warm.vstpreset" },
    };

    auto outcome = machine.install (release1);
    ASSERT_EQ (outcome.kind, InstallationOutcome::Kind::succeeded) << outcome.errors.joinIntoString ("\n");
    EXPECT_EQ (outcome.installedObjects, expected);

    for (auto& object : outcome.installedObjects)
        EXPECT_TRUE (machine.file (object.item).exists()) << object.item;

    ASSERT_EQ (machine.install (release2).kind, InstallationOutcome::Kind::succeeded);
    auto downgrade = machine.install (release1);
    EXPECT_EQ (downgrade.kind, InstallationOutcome::Kind::downgradeRefused);
    EXPECT_TRUE (downgrade.installedObjects.empty());
}

TEST (InstallationRun, AHeldFileStopsTheRunOrIsReplacedForTheRestart)
{
    using Kind = InstallationOutcome::Kind;

    for (bool replaceInUse : { false, true })
    {
        SCOPED_TRACE (replaceInUse ? "--replace-in-use" : "held");
        Machine machine;
        ASSERT_EQ (machine.install (release1).kind, Kind::succeeded);

        // The twin's "in use" is an advisory lock, which the check's own open cannot take.
        auto fd = open (machine.aaxBinary().getFullPathName().toRawUTF8(), O_RDONLY);
        ASSERT_EQ (flock (fd, LOCK_EX), 0);
        auto outcome = machine.install (release2, false, replaceInUse);
        close (fd);

        if (replaceInUse)
        {
            EXPECT_EQ (outcome.kind, Kind::restartNeeded) << outcome.errors.joinIntoString ("\n");
            machine.expectExactly (release2);
            EXPECT_TRUE (machine.drives.root.getChildFile ("pending-deletes.txt").loadFileAsString().contains (".zov-held"));
            EXPECT_TRUE (machine.aaxBinary().getSiblingFile ("Quorvex Run.aaxplugin.zov-held").existsAsFile());
        }
        else
        {
            EXPECT_EQ (outcome.kind, Kind::filesInUse);
            ASSERT_EQ (outcome.heldFiles.size(), 1);
            EXPECT_TRUE (outcome.heldFiles[0].path.endsWith ("Contents\\x64\\Quorvex Run.aaxplugin"));
            EXPECT_TRUE (outcome.nothingChanged);
            machine.expectExactly (release1);
        }
    }
}

// Each file is written beside the one it replaces, which goes only after the swap: a volume with
// room for the new files only once the old ones are gone is too small, and nothing is written.
TEST (InstallationRun, AVolumeTooSmallStopsTheRunBeforeAnythingIsWritten)
{
    Machine machine;
    ASSERT_EQ (machine.install (release1).kind, InstallationOutcome::Kind::succeeded);
    const auto before = machine.filesOnDriveC();

    for (juce::int64 free : { (juce::int64) 10, (juce::int64) 1000000000 })
    {
        Testing::PlatformWithFaults faults;
        faults.volumeSpace = [free] (const juce::File&) { return Platform::VolumeSpace { "C:\\", free }; };
        Platform::ScopedOverride useFaults (faults);

        auto outcome = machine.install (release2);

        if (free < 1000)
        {
            EXPECT_EQ (outcome.kind, InstallationOutcome::Kind::notEnoughSpace);
            EXPECT_TRUE (outcome.errors[0].startsWith ("Nothing was installed: Not enough space on C:\\: installing needs 1 MB, 0 MB are free."))
                << outcome.errors[0];
            EXPECT_EQ (machine.filesOnDriveC(), before);
        }
        else
        {
            EXPECT_EQ (outcome.kind, InstallationOutcome::Kind::succeeded);
        }
    }
}

// A run that loses power at any step is finished or undone by the next run, whichever release
// that is: the result is exactly that release, whole, with nothing temporary left.
TEST (InstallationRun, TheNextRunRecoversFromAPowerCutAtEachStep)
{
    for (auto* step : { "writing", "swapping", "half-swapped", "swapped" })
    {
        for (auto& next : { release2, release1 })
        {
            SCOPED_TRACE (juce::String (step) + ", then " + next.version);
            Machine machine;
            ASSERT_EQ (machine.install (release1).kind, InstallationOutcome::Kind::succeeded);
            machine.installUntil (release2, step);

            auto outcome = machine.install (next, true);
            EXPECT_EQ (outcome.kind, InstallationOutcome::Kind::succeeded) << outcome.errors.joinIntoString ("\n");
            EXPECT_TRUE (machine.host.lines.joinIntoString ("\n").contains ("An interrupted installation")) << machine.host.lines.joinIntoString ("\n");
            machine.expectExactly (next);
        }
    }
}

// A first installation writes the AAX bundle, a folder that was not there, whole under its staged
// name and puts it in place with one rename: its journal has one line for the folder, none per
// file in it. Cut short at any step, the next run finishes or undoes it.
TEST (InstallationRun, AFirstInstallCutShortAtEachStepIsFinishedOrUndone)
{
    for (auto* step : { "writing", "swapping", "half-swapped", "swapped" })
    {
        for (auto& next : { release2, release1 })
        {
            SCOPED_TRACE (juce::String (step) + ", then " + next.version);
            Machine machine;
            machine.installUntil (release2, step);

            auto journal = journalFileFor (machine.script()).loadFileAsString();
            auto bundle = Platform::get().nativePathOf (machine.file (aaxFolder + "/Quorvex Run.aaxplugin"));
            EXPECT_FALSE (journal.contains ("Contents")) << journal;

            if (juce::String (step) != "writing")
                EXPECT_TRUE (journal.contains ("folder\t0\t" + bundle + "\tQuorvex Run.aaxplugin\n")) << journal;

            auto outcome = machine.install (next, true);
            EXPECT_EQ (outcome.kind, InstallationOutcome::Kind::succeeded) << outcome.errors.joinIntoString ("\n");
            EXPECT_TRUE (machine.host.lines.joinIntoString ("\n").contains ("An interrupted installation")) << machine.host.lines.joinIntoString ("\n");
            machine.expectExactly (next);

            // What the record names goes with the uninstall: the bundle's files and folders too.
            auto record = findInstalledProduct (uuid, "Quorvex Run").record;
            EXPECT_TRUE (record.allFiles().contains (Platform::get().nativePathOf (machine.aaxBinary()))) << record.toText();
            EXPECT_TRUE (record.foldersDeepestFirst().contains (bundle + "\\Contents\\x64")) << record.toText();
        }
    }
}

// A first installation cut short while it swapped, then a release without one of its objects:
// that object's staged file goes all the same.
TEST (InstallationRun, AStagedFileOfAnObjectTheNextReleaseLacksGoes)
{
    const Release withLegacyAlone { "1.0.0", true, ownFolder, false, false };   // no factory presets

    for (auto* step : { "swapping", "half-swapped" })
    {
        SCOPED_TRACE (step);
        Machine machine;
        machine.installUntil (withLegacyAlone, step);
        ASSERT_TRUE (machine.legacy().getSiblingFile ("Legacy.dll.zov-new").existsAsFile());

        EXPECT_EQ (machine.install (release2).kind, InstallationOutcome::Kind::succeeded);
        EXPECT_FALSE (machine.legacy().getSiblingFile ("Legacy.dll.zov-new").exists());
        machine.expectExactly (release2);
    }
}

// An update or a downgrade removes a file of the installed version only while it is what the
// installation wrote: one changed since (a user's edited preset, another vendor's file that a record
// line names, also in a folder other products share) stays, is named in the log, and leaves the
// record, so the new uninstaller does not name it either. Everything else goes as usual.
TEST (InstallationRun, AFileChangedSinceTheInstallationWroteItStays)
{
    const Release release3 { "3.0.0", true };
    auto otherVendors = [] (const Machine& m) { return m.file (vst3Folder + "/Other Vendor.vst3"); };

    struct Case
    {
        const char* what;
        Release installedFirst, next;
        std::function<juce::File (const Machine&)> changed;
        bool recordNamesIt;   // a line of the Legacy object names it, with the size and CRC-32 of "vst3 1.0.0"
    };
    const Case cases[] = {
        { "a user's preset in the folder of an object 2.0.0 lacks", release1, release2, [] (const Machine& m) { return m.factoryPreset(); }, false },
        { "a file beside the uninstaller", release1, release2, [] (const Machine& m) { return m.legacy(); }, false },
        { "a file in the AAX bundle", release1, release2, [] (const Machine& m) { return m.presets(); }, false },
        { "another vendor's file in the shared VST3 folder", release1, release2, otherVendors, true },
        { "a downgrade: a user's preset", release3, release2, [] (const Machine& m) { return m.factoryPreset(); }, false },
        { "a downgrade: another vendor's file", release3, release2, otherVendors, true },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Machine machine;
        ASSERT_EQ (machine.install (c.installedFirst).kind, InstallationOutcome::Kind::succeeded);

        auto changed = c.changed (machine);
        auto path = Platform::get().nativePathOf (changed);
        ASSERT_TRUE (changed.replaceWithText ("not what the installer wrote"));

        if (c.recordNamesIt)
        {
            auto recordFile = installRecordFileFor (machine.script());
            recordFile.replaceWithText (recordFile.loadFileAsString() + "object\tLegacy\nfile\t" + path + "\nwritten\t10\t"
                                        + juce::String::toHexString ((juce::int64) zipCrc32 (0, "vst3 1.0.0", 10)).paddedLeft ('0', 8) + "\n");
        }

        auto outcome = machine.install (c.next, true);
        ASSERT_EQ (outcome.kind, InstallationOutcome::Kind::succeeded) << outcome.errors.joinIntoString ("\n");
        auto log = machine.host.lines.joinIntoString ("\n");

        EXPECT_EQ (changed.loadFileAsString(), "not what the installer wrote");
        EXPECT_TRUE (log.contains ("Keeping " + path + ": it changed since the installation wrote it.")) << log;
        EXPECT_FALSE (log.contains ("Removing " + path)) << log;
        EXPECT_FALSE (findInstalledProduct (uuid, "Quorvex Run").record.allFiles().contains (path));
        EXPECT_FALSE (machine.script().loadFileAsString().contains (path));

        // The rest of what the next release lacks went: it was as written.
        for (auto& gone : { machine.legacy(), machine.factoryPreset(), machine.presets() })
            if (gone != changed)
                EXPECT_FALSE (gone.exists()) << gone.getFullPathName();

        EXPECT_EQ (machine.vst3().loadFileAsString(), "vst3 2.0.0");
        EXPECT_EQ (machine.installedVersion(), "2.0.0");
    }
}

// A record written by an earlier release holds no size or CRC-32: its lines are acted on as that
// release did, within this release's folders only; a file of an object this release lacks in a
// folder of that object's own is not known to be unchanged and stays, named. What this run
// writes is recorded with both, and the uninstaller checks each file's size.
TEST (InstallationRun, ARecordOfAnEarlierReleaseIsActedOnWithinThisReleasesFoldersOnly)
{
    Machine machine;
    ASSERT_EQ (machine.install (release1).kind, InstallationOutcome::Kind::succeeded);

    auto recordFile = installRecordFileFor (machine.script());
    juce::StringArray lines;

    for (auto& line : juce::StringArray::fromLines (recordFile.loadFileAsString()))
        if (! line.startsWith ("written\t"))
            lines.add (line);

    ASSERT_TRUE (recordFile.replaceWithText (lines.joinIntoString ("\n") + "\n"));
    ASSERT_TRUE (machine.legacy().replaceWithText ("changed, but no record says so"));

    ASSERT_EQ (machine.install (release2).kind, InstallationOutcome::Kind::succeeded);
    auto log = machine.host.lines.joinIntoString ("\n");
    auto preset = Platform::get().nativePathOf (machine.factoryPreset());

    EXPECT_FALSE (machine.legacy().exists()) << "beside the uninstaller, in 2.0.0's folders";
    EXPECT_FALSE (machine.presets().exists()) << "in the AAX bundle";
    EXPECT_TRUE (machine.factoryPreset().existsAsFile());
    EXPECT_TRUE (log.contains ("Ignoring " + preset + " in the install record")) << log;

    auto record = findInstalledProduct (uuid, "Quorvex Run").record;
    EXPECT_FALSE (record.allFiles().contains (preset));
    auto vst3 = Platform::get().nativePathOf (machine.vst3());
    EXPECT_EQ (record.writtenCheckOf (vst3), std::optional<SizeAndCrc> ({ 10, zipCrc32 (0, "vst3 2.0.0", 10) }));
    EXPECT_TRUE (machine.script().loadFileAsString().contains ("if \"%size%\"==\"10\" del /f /q /a \"" + vst3 + "\""));
}

// A folder written whole cannot be renamed while a program (a virus scanner, briefly) has a file
// in it open: the rename is tried again for a while, and a folder that stays held takes the whole
// swap back, the files already in place included.
TEST (InstallationRun, AWholeFolderHeldForAMomentIsWaitedForAndOneHeldLongerUndoesTheSwap)
{
    for (int refused : { 3, 100 })
    {
        SCOPED_TRACE (refused);
        Machine machine;
        Testing::PlatformWithFaults faults;
        faults.refusedFolderMoves = refused;
        Platform::ScopedOverride useFaults (faults);

        auto outcome = machine.install (release2);

        if (refused < 5)
        {
            EXPECT_EQ (outcome.kind, InstallationOutcome::Kind::succeeded) << outcome.errors.joinIntoString ("\n");
            machine.expectExactly (release2);
            continue;
        }

        EXPECT_EQ (outcome.kind, InstallationOutcome::Kind::failed);
        EXPECT_TRUE (outcome.nothingChanged);
        EXPECT_TRUE (outcome.errors.joinIntoString ("\n").contains ("Quorvex Run.aaxplugin: it is in use or cannot be written"))
            << outcome.errors.joinIntoString ("\n");
        EXPECT_FALSE (machine.vst3().exists());
        EXPECT_FALSE (machine.file (aaxFolder + "/Quorvex Run.aaxplugin").exists());
        EXPECT_FALSE (machine.file (aaxFolder + "/Quorvex Run.aaxplugin.zov-new").exists());
        EXPECT_FALSE (journalFileFor (machine.script()).exists());
    }
}

// A staged file the system will not delete when a run takes everything back (a scanner holds
// it) is named in the log and among the errors, never left unsaid after "Nothing was changed":
// when the swap is taken back, and when the next run undoes a run cut short.
TEST (InstallationRun, AStagedFileThatCannotBeRemovedIsNamed)
{
    for (bool cutShort : { false, true })
    {
        SCOPED_TRACE (cutShort ? "a run cut short, undone by the next" : "a swap taken back");
        Machine machine;
        auto staged = machine.vst3().getSiblingFile ("Quorvex Run.vst3.zov-new");
        auto named = "Could not remove " + staged.getFullPathName() + ", which the installer wrote and nothing uses: delete it yourself.";

        if (cutShort)
            machine.installUntil (release1, "writing");

        Testing::PlatformWithFaults faults;
        faults.refusedFolderMoves = cutShort ? 0 : 100;
        faults.refusesDeleting = [&staged] (const juce::File& file) { return file == staged; };
        Platform::ScopedOverride useFaults (faults);
        ASSERT_TRUE (cutShort || ! staged.exists());

        auto outcome = machine.install (release1);
        EXPECT_TRUE (staged.existsAsFile());
        EXPECT_TRUE (machine.host.lines.joinIntoString ("\n").contains (named)) << machine.host.lines.joinIntoString ("\n");

        if (! cutShort)
        {
            EXPECT_EQ (outcome.kind, InstallationOutcome::Kind::failed);
            EXPECT_TRUE (outcome.errors.contains (named)) << outcome.errors.joinIntoString ("\n");
        }
    }
}

// The staged name of a folder a first installation writes whole is the run's own: a user's
// folder or a link there stops the run before anything is in place, and stays as it is.
TEST (InstallationRun, WhatLiesAtAWholeFoldersStagedNameIsLeftAsItIs)
{
    for (bool isLink : { false, true })
    {
        SCOPED_TRACE (isLink ? "a link" : "a user's folder");
        Machine machine;
        auto planted = machine.file (aaxFolder + "/Quorvex Run.aaxplugin.zov-new");
        auto mine = machine.file ("C:/Users/Someone/Documents/Kits/mine.txt");
        ASSERT_TRUE (mine.create() && mine.replaceWithText ("not the product's"));
        ASSERT_TRUE (planted.getParentDirectory().createDirectory());
        ASSERT_TRUE (isLink ? mine.getParentDirectory().createSymbolicLink (planted, true)
                            : planted.getChildFile ("mine.txt").create() && planted.getChildFile ("mine.txt").replaceWithText ("not the product's"));

        auto outcome = machine.install (release2);
        EXPECT_EQ (outcome.kind, InstallationOutcome::Kind::failed);
        EXPECT_TRUE (outcome.nothingChanged);
        EXPECT_TRUE (outcome.errors.joinIntoString ("\n").contains (planted.getFullPathName() + " is in the way"))
            << outcome.errors.joinIntoString ("\n");
        EXPECT_FALSE (machine.vst3().exists());
        EXPECT_EQ (planted.getChildFile ("mine.txt").loadFileAsString(), "not the product's");
        EXPECT_EQ (mine.loadFileAsString(), "not the product's");
        EXPECT_EQ (planted.isSymbolicLink(), isLink);
    }
}

// The record and the journal lie where an attacker could have written them: a line that points
// outside the product's folders is ignored and named in the log, and the run goes on without it.
TEST (InstallationRun, PlantedRecordAndJournalLinesChangeNothingOutsideTheProductsFolders)
{
    struct Case
    {
        const char* what;
        const char* recordLines;   // appended to the installed record
        const char* journalText;   // planted as the journal (none when empty)
    };
    const Case cases[] = {
        { "a file elsewhere", "object\tQuorvex Run.vst3\nfile\tC:\\Windows\\win.ini\n", "" },
        { "a path that climbs out", "object\tQuorvex Run.vst3\nfile\tC:\\Program Files\\Common Files\\VST3\\..\\..\\..\\Windows\\win.ini\n", "" },
        { "forward slashes", "object\tLegacy\nfile\tC:/Windows/win.ini\nfolder\tC:/Windows\n", "" },
        { "another vendor's file", "object\tLegacy\nfile\tC:\\Program Files\\Other Vendor\\other.dll\n", "" },
        { "another vendor's file as it is, for an object 2.0.0 lacks",
          "object\tLegacy\nfile\tC:\\Program Files\\Other Vendor\\other.dll\nwritten\t17\t9fd10784\n", "" },
        { "the Windows folder for an object 2.0.0 lacks", "object\tGhost\ninstalledTo\tC:/Windows\nfile\tC:\\Windows\\win.ini\nwritten\t17\t9fd10784\n", "" },
        { "a ghost object's folder", "object\tGhost\ninstalledTo\tC:/Windows\nfile\tC:\\Windows\\win.ini\n", "" },
        { "a swapped journal's target", "", "stage\tswapped\ntarget\t1\tC:\\Windows\\win.ini\tLegacy\n" },
        { "a swapping journal replacing a file", "", "stage\tswapping\ntarget\t1\tC:\\Windows\\win.ini\tLegacy\n" },
        { "a writing journal's staged file and folder", "", "stage\twriting\nstaged\tC:\\Windows\\win.ini.zov-new\nmade\tC:\\Windows\n" },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Machine machine;
        ASSERT_EQ (machine.install (release1).kind, InstallationOutcome::Kind::succeeded);

        const juce::String others[] = { "C:/Windows/win.ini", "C:/Windows/win.ini.zov-old", "C:/Windows/win.ini.zov-new",
                                        "C:/Program Files/Other Vendor/other.dll" };
        for (auto& path : others)
        {
            machine.file (path).getParentDirectory().createDirectory();
            machine.file (path).replaceWithText ("not the product's");
        }

        auto recordFile = installRecordFileFor (machine.script());
        recordFile.replaceWithText (recordFile.loadFileAsString() + c.recordLines);

        if (juce::String (c.journalText).isNotEmpty())
            journalFileFor (machine.script()).replaceWithText (c.journalText);

        auto outcome = machine.install (release2);
        EXPECT_EQ (outcome.kind, InstallationOutcome::Kind::succeeded) << outcome.errors.joinIntoString ("\n");

        for (auto& path : others)
            EXPECT_EQ (machine.file (path).loadFileAsString(), "not the product's") << path;

        EXPECT_TRUE (machine.host.lines.joinIntoString ("\n").contains ("Ignoring ")) << machine.host.lines.joinIntoString ("\n");
        EXPECT_FALSE (findInstalledProduct (uuid, "Quorvex Run").record.allFiles().joinIntoString ("\n").containsIgnoreCase ("win.ini"));
        machine.expectExactly (release2);
    }
}

// A release whose uninstaller lives in another folder finds a stopped run's journal through the
// entry's key, and finishes or undoes that run before its own; the old script and record go.
TEST (InstallationRun, ARunWithAnotherUninstallerFolderRecoversAStoppedRunFirst)
{
    const Release moved { "2.0.0", false, "C:/Program Files/Zov Audio/Quorvex Run Moved" };

    for (auto* step : { "writing", "half-swapped", "swapped" })
    {
        SCOPED_TRACE (step);
        Machine machine;
        ASSERT_EQ (machine.install (release1).kind, InstallationOutcome::Kind::succeeded);
        machine.installUntil (release2, step);

        auto outcome = machine.install (moved);
        EXPECT_EQ (outcome.kind, InstallationOutcome::Kind::succeeded) << outcome.errors.joinIntoString ("\n");
        EXPECT_TRUE (machine.host.lines.joinIntoString ("\n").contains ("An interrupted installation")) << machine.host.lines.joinIntoString ("\n");
        EXPECT_EQ (machine.installedVersion(), "2.0.0");
        EXPECT_EQ (machine.vst3().loadFileAsString(), "vst3 2.0.0");
        EXPECT_EQ (machine.aaxBinary().loadFileAsString(), "aax 2.0.0");
        EXPECT_FALSE (machine.presets().exists());
        EXPECT_TRUE (machine.file (moved.own + "/Uninstall Quorvex Run.bat").existsAsFile());
        EXPECT_FALSE (machine.script().exists());
        EXPECT_FALSE (journalFileFor (machine.script()).exists());
        EXPECT_FALSE (machine.file (ownFolder).exists()) << "what the earlier release kept beside its uninstaller";

        for (auto& name : machine.filesOnDriveC())
            EXPECT_FALSE (name.contains (".zov-new") || name.contains (".zov-old") || name.endsWith ("journal.txt")) << name;
    }
}

// A product released with its uninstaller in ProgramData (which users may change): its next
// release, whose uninstaller lives below Program Files, acts on the old record only within the
// product's folders, and the old script and record go once the entry names the new ones.
TEST (InstallationRun, AnUninstallerOnceInProgramDataMovesBelowProgramFiles)
{
    Machine machine;
    ASSERT_EQ (machine.install (release1).kind, InstallationOutcome::Kind::succeeded);

    // As the earlier release left it: the script and its record in ProgramData, named by the entry,
    // the record with a line that points outside the product's folders.
    auto oldFolder = machine.file ("C:/ProgramData/Zov Audio/Quorvex Run");
    ASSERT_TRUE (oldFolder.createDirectory());
    auto oldScript = oldFolder.getChildFile (machine.script().getFileName());
    auto oldRecord = installRecordFileFor (oldScript);
    ASSERT_TRUE (oldRecord.replaceWithText (installRecordFileFor (machine.script()).loadFileAsString()
                                            + "object\tLegacy\nfile\tC:\\Windows\\win.ini\n"));
    ASSERT_TRUE (machine.script().moveFileTo (oldScript));
    installRecordFileFor (machine.script()).deleteFile();
    machine.file ("C:/Windows/win.ini").getParentDirectory().createDirectory();
    ASSERT_TRUE (machine.file ("C:/Windows/win.ini").replaceWithText ("not the product's"));

    auto& platform = Platform::get();
    const auto key = uninstallRegistryKeyFor (uuid);

    for (auto* value : { "UninstallString", "QuietUninstallString" })
    {
        auto command = platform.getRegistryString (Platform::Hive::machine, key, value);
        ASSERT_TRUE (command.has_value());
        ASSERT_TRUE (platform.setRegistryString (Platform::Hive::machine, key, value, command->replace ("C:\\Program Files\\Zov Audio", "C:\\ProgramData\\Zov Audio")));
    }

    ASSERT_EQ (findInstalledProduct (uuid, "Quorvex Run").uninstaller, oldScript);

    auto outcome = machine.install (release2);
    EXPECT_EQ (outcome.kind, InstallationOutcome::Kind::succeeded) << outcome.errors.joinIntoString ("\n");

    // A record users could write vouches for no folder of an object release 2 lacks: that
    // object's file stays, named.
    auto preset = Platform::get().nativePathOf (machine.factoryPreset());
    EXPECT_TRUE (machine.factoryPreset().existsAsFile());
    EXPECT_TRUE (machine.host.lines.joinIntoString ("\n").contains ("Ignoring " + preset + " in the install record"))
        << machine.host.lines.joinIntoString ("\n");
    EXPECT_FALSE (findInstalledProduct (uuid, "Quorvex Run").record.allFiles().contains (preset));
    ASSERT_TRUE (machine.file (presetsFolder).deleteRecursively());

    machine.expectExactly (release2);
    EXPECT_FALSE (oldScript.exists());
    EXPECT_FALSE (oldRecord.exists());
    EXPECT_EQ (machine.file ("C:/Windows/win.ini").loadFileAsString(), "not the product's");
    EXPECT_EQ (findInstalledProduct (uuid, "Quorvex Run").uninstaller, machine.script());
}

// For the current user alone, without administrator rights: every file in the user's own
// folders (the per-user VST3 folder where hosts look), the AAX bundle left out and the log saying
// why, the entry in the user's hive only; an update, a refused downgrade and a machine-wide
// installation beside it each keep to their own.
TEST (InstallationRun, ForTheCurrentUserAloneEverythingStaysInTheUsersOwnFolders)
{
    Machine machine;
    ASSERT_EQ (machine.install (release1).kind, InstallationOutcome::Kind::succeeded);   // for everyone, first
    const auto everyonesFiles = machine.filesOnDriveC();
    const auto machineKey = uninstallRegistryKeyFor (uuid);
    const auto machineEntry = machine.drives.registryValues (machineKey);

    Testing::PlatformWithFaults withoutRights;
    withoutRights.admin = false;
    Platform::ScopedOverride asUser (withoutRights);
    machine.scope = InstallScope::user;

    auto outcome = machine.install (release1);
    ASSERT_EQ (outcome.kind, InstallationOutcome::Kind::succeeded) << outcome.errors.joinIntoString ("\n");
    EXPECT_TRUE (machine.host.lines.contains ("Not installed for the current user alone: Quorvex Run.aaxplugin goes to " + aaxFolder
                                              + ", which has no folder of the user's own. An install for everyone on this computer installs it."))
        << machine.host.lines.joinIntoString ("\n");

    auto local = machine.file ("C:/Users/" + juce::SystemStats::getEnvironmentVariable ("USER", "user") + "/AppData/Local");
    auto userVst3 = local.getChildFile ("Programs/Common/VST3/Quorvex Run.vst3");
    auto userScript = local.getChildFile ("Programs/Zov Audio/Quorvex Run/Uninstall Quorvex Run.bat");
    EXPECT_EQ (userVst3.loadFileAsString(), "vst3 1.0.0");
    EXPECT_TRUE (userScript.existsAsFile());
    EXPECT_FALSE (userScript.loadFileAsString().contains ("net session")) << "no rights to ask for";
    EXPECT_TRUE (userScript.loadFileAsString().contains ("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{" + uuid + "}"));
    EXPECT_EQ (machine.installedVersion(), "1.0.0");
    EXPECT_EQ (findInstalledProduct (uuid, "Quorvex Run", InstallScope::user).uninstaller, userScript);

    auto installedFor = [&machine, &everyonesFiles, &local] (const juce::String& what) {
        for (auto& name : machine.filesOnDriveC())
            if (! everyonesFiles.contains (name))
                EXPECT_TRUE (machine.file ("C:/" + name).isAChildOf (local)) << what << ": " << name;
    };
    installedFor ("installed");
    ASSERT_TRUE (local.getChildFile ("Zov Audio/Quorvex Run Presets/Warm.vstpreset").existsAsFile());

    ASSERT_EQ (machine.install (release2).kind, InstallationOutcome::Kind::succeeded);
    EXPECT_EQ (userVst3.loadFileAsString(), "vst3 2.0.0");
    EXPECT_FALSE (local.getChildFile ("Programs/Zov Audio/Quorvex Run/Legacy.dll").exists());
    EXPECT_FALSE (local.getChildFile ("Zov Audio/Quorvex Run Presets").exists()) << "the folder of an object 2.0.0 lacks";
    EXPECT_EQ (machine.installedVersion(), "2.0.0");
    installedFor ("updated");

    EXPECT_EQ (machine.install (release1).kind, InstallationOutcome::Kind::downgradeRefused);
    EXPECT_EQ (userVst3.loadFileAsString(), "vst3 2.0.0");

    // Everyone's installation is as it was: its files, its entry, its version.
    for (auto& name : everyonesFiles)
        EXPECT_TRUE (machine.file ("C:/" + name).existsAsFile()) << name;

    EXPECT_EQ (machine.vst3().loadFileAsString(), "vst3 1.0.0");
    EXPECT_EQ (machine.drives.registryValues (machineKey), machineEntry);
    EXPECT_EQ (findInstalledProduct (uuid, "Quorvex Run", InstallScope::machine).version, "1.0.0");
}

// A user's program can write the record of an installation for the current user alone: a folder
// it names for an object the next release lacks counts only within the user's own folders, even
// for a run with rights and a line whose size and CRC-32 match the file.
TEST (InstallationRun, ForTheCurrentUserAloneARecordNamesNoFolderBeyondTheUsersOwn)
{
    Machine machine;
    machine.scope = InstallScope::user;
    ASSERT_EQ (machine.install (release1).kind, InstallationOutcome::Kind::succeeded);

    auto other = machine.file ("C:/Program Files/Other Vendor/other.dll");
    ASSERT_TRUE (other.getParentDirectory().createDirectory() && other.replaceWithText ("not the product's"));
    auto userScript = findInstalledProduct (uuid, "Quorvex Run", InstallScope::user).uninstaller;
    auto recordFile = installRecordFileFor (userScript);
    ASSERT_TRUE (recordFile.replaceWithText (recordFile.loadFileAsString()
                                             + "object\tGhost\ninstalledTo\tC:/Program Files/Other Vendor\nfile\tC:\\Program Files\\Other Vendor\\other.dll\n"
                                               "written\t17\t9fd10784\n"));

    ASSERT_EQ (machine.install (release2).kind, InstallationOutcome::Kind::succeeded);
    EXPECT_EQ (other.loadFileAsString(), "not the product's");
    EXPECT_TRUE (machine.host.lines.joinIntoString ("\n").contains ("Ignoring C:\\Program Files\\Other Vendor\\other.dll in the install record"))
        << machine.host.lines.joinIntoString ("\n");
}

// A folder chosen for the current user alone is never one where the installation for everyone
// has the object: that copy stays whole, nothing is written.
TEST (InstallationRun, ForTheCurrentUserAloneNeverWhereEveryonesCopyIs)
{
    Machine machine;
    ASSERT_EQ (machine.install (release1).kind, InstallationOutcome::Kind::succeeded);

    machine.scope = InstallScope::user;
    auto inputs = machine.inputsFor (release2);
    auto vst3 = std::find_if (inputs.plan.objects.begin(), inputs.plan.objects.end(), [] (auto& o) { return o.name() == "Quorvex Run.vst3"; });
    ASSERT_NE (vst3, inputs.plan.objects.end());
    vst3->folderText = vst3Folder;   // as a user's choice of that folder would plan it
    vst3->folder = machine.file (vst3Folder);
    vst3->target = machine.vst3();

    auto outcome = runInstallation (std::move (inputs), machine.host);
    EXPECT_EQ (outcome.kind, InstallationOutcome::Kind::failed);
    EXPECT_TRUE (outcome.nothingChanged);
    EXPECT_TRUE (outcome.errors.joinIntoString ("\n").contains ("where the installation for everyone on this computer has it"))
        << outcome.errors.joinIntoString ("\n");
    EXPECT_EQ (machine.vst3().loadFileAsString(), "vst3 1.0.0");
    EXPECT_FALSE (findInstalledProduct (uuid, "Quorvex Run", InstallScope::user).isInstalled());
}

// What lies at a name the run uses for itself and did not put there (a user's file, or a link to
// a file elsewhere) is neither removed, nor written through, nor followed: the file elsewhere stays
// whole, and where a temporary name is taken the update stops with nothing changed and names it.
TEST (InstallationRun, WhatLiesAtTheRunsOwnNamesIsLeftAsItIs)
{
    struct Case
    {
        const char* what;
        std::function<juce::File (const Machine&)> name;
        bool isLink;
        bool updateStops;
    };
    auto stagedVst3 = [] (const Machine& m) { return m.vst3().getSiblingFile ("Quorvex Run.vst3.zov-new"); };
    auto asideVst3 = [] (const Machine& m) { return m.vst3().getSiblingFile ("Quorvex Run.vst3.zov-old"); };
    const Case cases[] = {
        { "a user's file at the staged name", stagedVst3, false, true },
        { "a user's file at the aside name", asideVst3, false, true },
        { "a link at the staged name", stagedVst3, true, true },
        { "a link at the aside name", asideVst3, true, true },
        { "a link at the journal", [] (const Machine& m) { return journalFileFor (m.script()); }, true, true },
        { "a link at the record", [] (const Machine& m) { return installRecordFileFor (m.script()); }, true, false },
        { "a link at the script", [] (const Machine& m) { return m.script(); }, true, false },
        { "a link at the icon", [] (const Machine& m) { return m.script().getSiblingFile ("icon.ico"); }, true, false },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Machine machine;
        ASSERT_EQ (machine.install (release1).kind, InstallationOutcome::Kind::succeeded);

        auto elsewhere = machine.file ("C:/Users/Someone/Documents/mine.txt");
        ASSERT_TRUE (elsewhere.getParentDirectory().createDirectory());
        ASSERT_TRUE (elsewhere.replaceWithText ("not the product's"));

        auto planted = c.name (machine);
        planted.setReadOnly (false);
        planted.deleteFile();
        ASSERT_TRUE (c.isLink ? elsewhere.createSymbolicLink (planted, true) : planted.replaceWithText ("not the product's"));

        auto outcome = machine.install (release2);

        EXPECT_EQ (elsewhere.loadFileAsString(), "not the product's");
        EXPECT_TRUE (c.isLink ? planted.isSymbolicLink() : planted.loadFileAsString() == "not the product's");

        if (c.updateStops)
        {
            EXPECT_EQ (outcome.kind, InstallationOutcome::Kind::failed);
            EXPECT_TRUE (outcome.nothingChanged);
            EXPECT_EQ (machine.vst3().loadFileAsString(), "vst3 " + release1.version);
            EXPECT_EQ (machine.installedVersion(), release1.version);
        }

        if (! c.isLink)
            EXPECT_TRUE (outcome.errors.joinIntoString ("\n").contains (planted.getFullPathName() + " is in the way"))
                << outcome.errors.joinIntoString ("\n");
    }
}

// A record found beside the uninstaller before the first installation is not the product's.
TEST (InstallationRun, AFirstInstallIgnoresARecordThatLiesThere)
{
    Machine machine;
    machine.script().getParentDirectory().createDirectory();
    machine.file ("C:/Windows/win.ini").create();
    installRecordFileFor (machine.script()).replaceWithText ("product\tQuorvex Run\nversion\t0.9\nobject\tLegacy\nfile\tC:\\Windows\\win.ini\n");

    ASSERT_EQ (machine.install (release2).kind, InstallationOutcome::Kind::succeeded);
    EXPECT_FALSE (findInstalledProduct (uuid, "Quorvex Run").record.allFiles().joinIntoString ("\n").containsIgnoreCase ("win.ini"));
    EXPECT_TRUE (machine.file ("C:/Windows/win.ini").existsAsFile());
}

// Where a cut-short run's journal is stays in the entry's key, where only administrators write:
// the uninstaller refuses while it is there, and the next run finds it whatever folder it uses.
TEST (InstallationRun, TheEntryKeyNamesTheJournalOfACutShortRunUntilTheNextRunEndsIt)
{
    const auto key = uninstallRegistryKeyFor (uuid);
    auto namesAJournal = [&key] (const Machine& machine) {
        return machine.drives.registryValues (key).joinIntoString ("\n").contains (journalValueName);
    };

    for (auto& firstRelease : { std::optional<Release>(), std::optional<Release> (release1) })
    {
        SCOPED_TRACE (firstRelease.has_value() ? "an update cut short" : "a first install cut short");
        Machine machine;

        if (firstRelease.has_value())
            ASSERT_EQ (machine.install (*firstRelease).kind, InstallationOutcome::Kind::succeeded);

        machine.installUntil (release2, "swapped");
        EXPECT_TRUE (namesAJournal (machine));
        EXPECT_TRUE (machine.script().loadFileAsString().contains (":Interrupted") || ! firstRelease.has_value());

        ASSERT_EQ (machine.install (release2).kind, InstallationOutcome::Kind::succeeded);
        EXPECT_FALSE (namesAJournal (machine));
        machine.expectExactly (release2);
    }

    // A run that fails before its entry leaves no key behind.
    Machine machine;
    Testing::PlatformWithFaults faults;
    faults.volumeSpace = [] (const juce::File&) { return Platform::VolumeSpace { "C:\\", 1 }; };
    Platform::ScopedOverride useFaults (faults);
    EXPECT_EQ (machine.install (release2).kind, InstallationOutcome::Kind::notEnoughSpace);
    EXPECT_TRUE (machine.drives.registryValues (key).isEmpty());
}

// The uninstaller's folder is judged where the system resolves it: a link from an accepted name
// into a folder users can write is refused before anything is written.
TEST (InstallationRun, AnUninstallerFolderThatLeadsWhereUsersWriteIsRefused)
{
    Machine machine;
    auto usersCanWrite = machine.file ("C:/ProgramData/Zov Audio");
    usersCanWrite.createDirectory();
    machine.file ("C:/Program Files").createDirectory();
    ASSERT_TRUE (usersCanWrite.createSymbolicLink (machine.file ("C:/Program Files/Zov Audio"), true));

    auto outcome = machine.install (release1);
    EXPECT_EQ (outcome.kind, InstallationOutcome::Kind::failed);
    EXPECT_TRUE (outcome.nothingChanged);
    EXPECT_TRUE (outcome.errors.joinIntoString ("\n").contains ("the uninstaller's folder \"C:\\ProgramData\\Zov Audio\\Quorvex Run\" is not below C:/Program Files"))
        << outcome.errors.joinIntoString ("\n");
    EXPECT_FALSE (machine.vst3().exists());
    EXPECT_EQ (usersCanWrite.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

// A folder that holds the uninstaller, or one above it below Program Files, that someone other
// than administrators may change is refused before anything is written; the folders the run makes
// for the uninstaller get an access list of their own.
TEST (InstallationRun, AnUninstallerFolderOthersCanChangeIsRefusedAndOneItMakesIsProtected)
{
    for (auto* writable : { "C:/Program Files/Zov Audio/Quorvex Run", "C:/Program Files/Zov Audio" })
    {
        SCOPED_TRACE (writable);
        Machine machine;
        auto folder = machine.file (writable);
        ASSERT_TRUE (folder.createDirectory());
        ASSERT_EQ (chmod (folder.getFullPathName().toRawUTF8(), 0777), 0);

        auto outcome = machine.install (release1);
        EXPECT_EQ (outcome.kind, InstallationOutcome::Kind::failed);
        EXPECT_TRUE (outcome.nothingChanged);
        EXPECT_TRUE (outcome.errors.joinIntoString ("\n").contains ("can be changed by Everyone")) << outcome.errors.joinIntoString ("\n");
        EXPECT_FALSE (machine.vst3().exists());
    }

    Machine machine;
    machine.file ("C:/Program Files").createDirectory();
    ::umask (0);   // folders made as the system would make them below a folder everyone may change
    auto outcome = machine.install (release1);
    ::umask (022);
    ASSERT_EQ (outcome.kind, InstallationOutcome::Kind::succeeded) << outcome.errors.joinIntoString ("\n");

    for (auto* made : { "C:/Program Files/Zov Audio", "C:/Program Files/Zov Audio/Quorvex Run" })
    {
        struct stat info
        {
        };
        ASSERT_EQ (stat (machine.file (made).getFullPathName().toRawUTF8(), &info), 0);
        EXPECT_EQ (info.st_mode & 0777, 0755u) << made;
    }
}

// A folder the user may choose is judged where the system resolves it too: a link into the
// Windows folder is refused before anything is written.
TEST (InstallationRun, AFolderThatLeadsIntoTheWindowsFolderIsRefused)
{
    Machine machine;
    auto system = machine.file ("C:/Windows/System32");
    system.createDirectory();
    machine.file ("C:/Program Files/Common Files").createDirectory();
    ASSERT_TRUE (system.createSymbolicLink (machine.file ("C:/Program Files/Common Files/VST3"), true));

    auto outcome = machine.install (release1);
    EXPECT_EQ (outcome.kind, InstallationOutcome::Kind::failed);
    EXPECT_TRUE (outcome.errors[0].startsWith ("Nothing was installed: Quorvex Run.vst3 would go to C:/Program Files/Common Files/VST3, and the install folder \"C:\\Windows\\System32\" lies in the Windows folder"))
        << outcome.errors[0];
    EXPECT_EQ (system.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

namespace
{
// Without rights for real: as root, the run goes on in a child process of an account with none
// ("nobody"), which may change only the user's own profile and hive, as a user on Windows may.
// Returns the child's exit code: 0 when the run succeeded.
int updateWithoutRightsForReal (Machine& machine, const Release& release)
{
    if (getuid() != 0)
        return machine.install (release).kind == InstallationOutcome::Kind::succeeded ? 0 : 1;

    const uid_t nobody = 65534;
    const auto user = juce::SystemStats::getEnvironmentVariable ("USER", "user");

    for (auto& own : { machine.file ("C:/Users/" + user), machine.drives.root.getChildFile ("registry/HKEY_CURRENT_USER") })
    {
        EXPECT_EQ (lchown (own.getFullPathName().toRawUTF8(), nobody, nobody), 0);

        for (auto& item : own.findChildFiles (juce::File::findFilesAndDirectories, true, "*", juce::File::FollowSymlinks::no))
            EXPECT_EQ (lchown (item.getFullPathName().toRawUTF8(), nobody, nobody), 0);
    }

    auto child = fork();

    if (child == 0)
    {
        setenv ("ZOV_ADMIN", "0", 1);
        const bool succeeded = setgroups (0, nullptr) == 0 && setgid (nobody) == 0 && setuid (nobody) == 0
                               && machine.install (release).kind == InstallationOutcome::Kind::succeeded;

        if (! succeeded)
            std::cerr << machine.host.lines.joinIntoString ("\n") << std::endl;

        std::_Exit (succeeded ? 0 : 1);
    }

    int status = 0;
    waitpid (child, &status, 0);
    return WIFEXITED (status) ? WEXITSTATUS (status) : -1;
}
}

// For the current user alone the entry is in HKEY_CURRENT_USER, which every program of the user
// writes: a forged value there (the journal's pointer, the uninstaller, the record it leads to)
// neither removes nor changes anything outside the user's own folders, in a run for the user with
// or without administrator rights (without them for real, as an account of no rights, the file
// modes as they are), nor in a run for everyone, which reads none of it.
TEST (InstallationRun, ForgedValuesInTheUsersEntryChangeNothingOutsideTheUsersOwnFolders)
{
    const Release first { "1.0.0", true, ownFolder, true }, second { "2.0.0", false, ownFolder, true };
    const auto key = entryKeyFor (uuid, Platform::Hive::user).path;
    auto setUserValue = [&key] (const char* name, const juce::String& value) {
        ASSERT_TRUE (Platform::get().setRegistryString (Platform::Hive::user, key, name, value));
    };

    // Another vendor's, the system's and a user's files; two of them read as journals.
    const std::pair<juce::String, juce::String> others[] = {
        { "C:/Windows/win.ini", "not the product's" },
        { "C:/Program Files/Common Files/VST3/Other Vendor.vst3", "another vendor's plug-in" },
        { "C:/Program Files/Other Vendor/Uninstall Other.bat", "another vendor's uninstaller" },
        { "C:/Program Files/Other Vendor/Uninstall Other - installed files.txt", "object\tOther\nfile\tC:\\Program Files\\Other Vendor\\other.dll\n" },
        { "C:/Program Files/Other Vendor/Uninstall Other - journal.txt", "stage\twriting\nstaged\tC:\\Program Files\\Other Vendor\\other.dll.zov-new\n" },
        { "C:/Program Files/Other Vendor/other.dll.zov-new", "another vendor's staged file" },
        { "C:/Users/Someone/Documents/mine - journal.txt",
          "stage\tswapped\ntarget\t1\tC:\\Program Files\\Common Files\\VST3\\Other Vendor.vst3\tQuorvex Run.vst3\n" },
    };

    struct Case
    {
        const char* what;
        std::function<void (const juce::File& userScript)> forge;
        bool onlyWithRights;   // without them, what the user cannot change the system keeps
    };
    const Case cases[] = {
        { "a journal pointer at win.ini", [&] (const juce::File&) { setUserValue (journalValueName, "C:\\Windows\\win.ini"); }, false },
        { "a journal pointer at another vendor's plug-in",
          [&] (const juce::File&) { setUserValue (journalValueName, "C:\\Program Files\\Common Files\\VST3\\Other Vendor.vst3"); }, false },
        { "a journal pointer at a journal in another vendor's folder",
          [&] (const juce::File&) { setUserValue (journalValueName, "C:\\Program Files\\Other Vendor\\Uninstall Other - journal.txt"); }, false },
        { "a journal pointer at a user's document that reads as a journal",
          [&] (const juce::File&) { setUserValue (journalValueName, "C:\\Users\\Someone\\Documents\\mine - journal.txt"); }, false },
        { "an uninstaller in another vendor's folder",
          [&] (const juce::File&) {
              for (auto* value : { "UninstallString", "QuietUninstallString" })
                  setUserValue (value, "cmd.exe /D /C \"\"C:\\Program Files\\Other Vendor\\Uninstall Other.bat\"\"");
          },
          false },
        { "the user's record naming the machine-wide VST3 folder",
          [] (const juce::File& userScript) {
              auto record = installRecordFileFor (userScript);
              ASSERT_TRUE (record.replaceWithText (record.loadFileAsString()
                                                   + "object\tQuorvex Run.vst3\ninstalledTo\tC:/Program Files/Common Files/VST3\n"
                                                     "file\tC:\\Program Files\\Common Files\\VST3\\Other Vendor.vst3\n"));
          },
          true },
    };

    struct Run
    {
        InstallScope scope;
        bool rights;
    };

    for (auto& c : cases)
    {
        for (auto run : { Run { InstallScope::user, false }, Run { InstallScope::user, true }, Run { InstallScope::machine, true } })
        {
            if (c.onlyWithRights && ! run.rights)
                continue;

            SCOPED_TRACE (juce::String (c.what) + ", a run for " + textOf (run.scope) + (run.rights ? " with" : " without") + " rights");
            Machine machine;
            ASSERT_EQ (machine.install (first).kind, InstallationOutcome::Kind::succeeded);

            Testing::PlatformWithFaults platform;
            platform.admin = run.rights;
            Platform::ScopedOverride useIt (platform);
            machine.scope = InstallScope::user;
            ASSERT_EQ (machine.install (first).kind, InstallationOutcome::Kind::succeeded) << machine.host.lines.joinIntoString ("\n");
            const auto userScript = findInstalledProduct (uuid, "Quorvex Run", InstallScope::user).uninstaller;
            ASSERT_TRUE (userScript.existsAsFile());

            for (auto& [path, text] : others)
            {
                ASSERT_TRUE (machine.file (path).getParentDirectory().createDirectory());
                ASSERT_TRUE (machine.file (path).replaceWithText (text));
            }

            c.forge (userScript);
            machine.scope = run.scope;
            if (run.rights)
            {
                auto outcome = machine.install (second);
                EXPECT_EQ (outcome.kind, InstallationOutcome::Kind::succeeded)
                    << outcome.errors.joinIntoString ("\n") << "\n"
                    << machine.host.lines.joinIntoString ("\n");
            }
            else
            {
                EXPECT_EQ (updateWithoutRightsForReal (machine, second), 0);
            }

            const auto log = machine.host.lines.joinIntoString ("\n");

            for (auto& [path, text] : others)
                EXPECT_EQ (machine.file (path).loadFileAsString().replace ("\r\n", "\n"), text) << path << "\n"
                                                                                                << log;

            EXPECT_EQ (findInstalledProduct (uuid, "Quorvex Run", run.scope).version, "2.0.0");
            EXPECT_EQ (findInstalledProduct (uuid, "Quorvex Run", InstallScope::machine).record.allFiles().joinIntoString ("\n").contains ("Other"),
                       false);
        }
    }
}

// Hosts load a VST3 installed for the current user before everyone's: a run for everyone beside an
// older copy for the user names that copy and where it is; without one it says nothing of it.
TEST (InstallationRun, ARunForEveryoneNamesTheCopyForTheUserThatHostsLoadFirst)
{
    Machine machine;
    const auto said = [&machine] { return machine.host.lines.joinIntoString ("\n"); };
    ASSERT_EQ (machine.install (release1).kind, InstallationOutcome::Kind::succeeded);
    EXPECT_FALSE (said().contains ("installed for the current user alone")) << said();

    machine.scope = InstallScope::user;
    ASSERT_EQ (machine.install (release1).kind, InstallationOutcome::Kind::succeeded);
    const auto userVst3 = Platform::get().nativePathOf (
        Platform::get()
            .fileForPath (Platform::get().getSpecialFolderPath (Platform::SpecialFolder::userProgramFilesCommon))
            .getChildFile ("VST3/Quorvex Run.vst3"));

    machine.scope = InstallScope::machine;
    ASSERT_EQ (machine.install (release2).kind, InstallationOutcome::Kind::succeeded);
    EXPECT_TRUE (machine.host.lines.contains ("Quorvex Run 1.0.0 is also installed for the current user alone (" + userVst3
                                              + "): hosts load that copy first, so they go on loading it until it is updated or uninstalled too."))
        << said();
}

// A first installation killed at each step, then run again with another folder for the VST3:
// what the killed run put in the default folder is taken back (nothing of it is left there), and
// the installation is whole in the folder chosen.
TEST (InstallationRun, AKilledFirstInstallLeavesNothingInTheDefaultFolderWhenTheNextRunChoosesAnother)
{
    const Release choosable { "2.0.0", false, ownFolder, true };
    const juce::String chosenFolder ("C:/Audio/VST3");

    for (auto* step : { "writing", "half-swapped", "swapped" })
    {
        SCOPED_TRACE (step);
        Machine machine;
        machine.installUntil (choosable, step);

        machine.chosenFolders.set ("Quorvex Run.vst3", chosenFolder);
        auto outcome = machine.install (choosable);
        ASSERT_EQ (outcome.kind, InstallationOutcome::Kind::succeeded) << outcome.errors.joinIntoString ("\n");

        EXPECT_EQ (machine.file (chosenFolder + "/Quorvex Run.vst3").loadFileAsString(), "vst3 2.0.0");
        EXPECT_FALSE (machine.vst3().exists()) << machine.host.lines.joinIntoString ("\n");
        EXPECT_FALSE (findInstalledProduct (uuid, "Quorvex Run").record.allFiles().contains (Platform::get().nativePathOf (machine.vst3())));

        for (auto& name : machine.filesOnDriveC())
            EXPECT_FALSE (name.contains (".zov-new") || name.contains (".zov-old") || name.endsWith ("journal.txt")) << name;
    }
}

// The check for files in use that the copy without rights makes before the run asks only about
// what the run itself would act on: a line of the user's record naming a file of the system (one
// a program of the system holds) makes nobody wait for it.
TEST (InstallationRun, TheCheckForFilesInUseBeforeTheRunAsksOnlyAboutTheProductsFiles)
{
    Machine machine;
    machine.scope = InstallScope::user;
    ASSERT_EQ (machine.install (release1).kind, InstallationOutcome::Kind::succeeded);

    auto record = installRecordFileFor (findInstalledProduct (uuid, "Quorvex Run", InstallScope::user).uninstaller);
    ASSERT_TRUE (record.replaceWithText (record.loadFileAsString() + "object\tQuorvex Run.vst3\nfile\tC:\\Windows\\explorer.exe\n"));

    auto inputs = machine.inputsFor (release2);
    auto asked = replacedBy (inputs.plan, trustedRecordOf (inputs.installed, inputs.plan, Platform::get())).files;
    EXPECT_FALSE (asked.contains ("C:\\Windows\\explorer.exe", true)) << asked.joinIntoString ("\n");
    EXPECT_TRUE (asked.contains (Platform::get().nativePathOf (inputs.plan.find ("Quorvex Run.vst3")->target), true)) << asked.joinIntoString ("\n");
    EXPECT_TRUE (replacedBy (inputs.plan, inputs.installed.record).files.contains ("C:\\Windows\\explorer.exe", true)) << "the record as read names it";
}
