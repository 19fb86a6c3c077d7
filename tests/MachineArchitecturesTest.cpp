/*
 * Checks how an object's architectures attribute decides what is offered and installed on x64 and
 * arm64 machines. The two end-to-end tests share one manifest text and one zip built in memory:
 * the manifest is parsed into ManifestProperties, InstallPlan::resolve makes a plan of its
 * objects, and runInstallation puts the payload onto the test's own drives. The machine is set on
 * a platform object, so both cases run on whatever host builds the tests. Results are read back as
 * sorted file paths, outcome fields and the log lines kept by the host object.
 */
#include <gtest/gtest.h>

#include "PageTestSupport.h"
#include "JucePrinters.h"
#include "engine/InstallationRun.h"
#include "engine/InstalledProduct.h"
#include "model/MachineArchitectures.h"
#include "ui/pages/WelcomePage.h"

using namespace ZovAudio;

TEST (MachineArchitectures, AnObjectIsForTheMachinesItNames)
{
    struct Case
    {
        const char* architectures;
        bool x64, arm64;
    };
    // An empty list means no restriction. Names are matched whatever their case and the blanks
    // around them, but only as whole names: "arm64x" contains "arm64", so a plain substring search
    // would wrongly accept it.
    const Case cases[] = {
        { "", true, true },
        { "x64", true, false },
        { "arm64", false, true },
        { "x64,arm64", true, true },
        { " ARM64 , x64 ", true, true },
        { "arm64x", false, false },
    };

    for (auto& c : cases)
    {
        ManifestObject object;
        object.architectures = c.architectures;
        // The attribute is printed on failure because all cases share these two lines.
        EXPECT_EQ (isForMachine (object, "x64"), c.x64) << c.architectures;
        EXPECT_EQ (isForMachine (object, "arm64"), c.arm64) << c.architectures;
    }
}

namespace
{
// A maker's product for both machines: one VST3 bundle for all, an AAX bundle that no ARM host
// loads, a CLAP per machine from two payload paths into the CLAP folder, presets for both.
const char* const bothMachinesManifest = R"xml(<Manifest AppName="Synth" AppVersion="1.0" AppUuid="5E1F" CompanyName="Zov Audio">
  <Objects>
    <Object objectName="Synth.vst3" objectPath="Synth.vst3" visible="1" installationOptional="1" defaultSelection="1" defaultInstallPath="C:/Program Files/Common Files/VST3"/>
    <Object objectName="Synth.aaxplugin" objectPath="Synth.aaxplugin" architectures="x64" visible="1" installationOptional="1" defaultSelection="1" defaultInstallPath="C:/Program Files/Common Files/Avid/Audio/Plug-Ins"/>
    <Object objectName="Synth.clap" objectPath="x64/Synth.clap" architectures="x64" visible="1" installationOptional="1" defaultSelection="1" defaultInstallPath="C:/Program Files/Common Files/CLAP"/>
    <Object objectName="Synth.clap (ARM64)" objectPath="arm64/Synth.clap" architectures="arm64" visible="1" installationOptional="1" defaultSelection="1" defaultInstallPath="C:/Program Files/Common Files/CLAP"/>
    <Object objectName="Presets" objectPath="Presets.txt" architectures="x64,arm64" visible="0" defaultInstallPath="C:/ProgramData/Synth"/>
  </Objects>
</Manifest>)xml";

// Builds the zip in memory, each entry holding its own name as content. Tool.exe belongs to no
// object of the manifest above; only the uninstaller test adds one for it, so the other test also
// shows that an unclaimed entry is not installed.
juce::MemoryBlock bothMachinesPayload()
{
    juce::ZipFile::Builder builder;

    for (auto* name : { "Synth.vst3", "Synth.aaxplugin", "x64/Synth.clap", "arm64/Synth.clap", "Presets.txt", "Tool.exe" })
    {
        // The text dies at the end of each pass, while the builder reads its streams only in
        // writeToStream, so each stream must keep its own copy (the true below). "x64/Synth.clap"
        // goes in as "x64\Synth.clap", and the run has to match it to the manifest's forward
        // slash.
        const juce::String text ("content of " + juce::String (name));
        // Entry names as Windows tools write them, with backslashes.
        builder.addEntry (new juce::MemoryInputStream (text.toRawUTF8(), text.getNumBytesAsUTF8(), true), 0,
                          juce::String (name).replaceCharacter ('/', '\\'), juce::Time (2026, 0, 1, 12, 0));
    }

    juce::MemoryOutputStream out;
    builder.writeToStream (out, nullptr);
    return out.getMemoryBlock();
}

// Sorted because a folder scan has no fixed order. The sort is by character code, so "Program
// Files/..." comes before "ProgramData/..." (a blank is lower than D); expected lists must be
// written in that order.
juce::StringArray filesBelow (const juce::File& root)
{
    juce::StringArray names;

    for (auto& f : root.findChildFiles (juce::File::findFiles, true, "*"))
        names.add (f.getRelativePathFrom (root));

    names.sort (false);
    return names;
}
}

// The same product on an x64 and on an ARM64 machine: the welcome page offers, and the run
// installs, only what is for that machine; the log says what was left out and why.
TEST (MachineArchitectures, EachMachineIsOfferedAndGetsWhatRunsOnIt)
{
    struct Case
    {
        const char* machine;
        // Offered titles are in page order and installed paths in sorted order, both compared
        // whole; the leftOut lines only have to occur somewhere in the log.
        juce::StringArray offered, installed, leftOut;
    };
    // Presets has visible="0", so it is installed without being offered: 3 titles but 4 files on
    // x64, 2 titles but 3 files on arm64. An object path keeps its subfolder below the install
    // path, hence CLAP/x64/Synth.clap.
    const Case cases[] = {
        { "x64",
          { "Synth.vst3", "Synth.aaxplugin", "Synth.clap" },
          { "Program Files/Common Files/Avid/Audio/Plug-Ins/Synth.aaxplugin", "Program Files/Common Files/CLAP/x64/Synth.clap",
            "Program Files/Common Files/VST3/Synth.vst3", "ProgramData/Synth/Presets.txt" },
          { "Not installed: Synth.clap (ARM64) is for arm64 machines, and this one is x64." } },
        { "arm64",
          { "Synth.vst3", "Synth.clap (ARM64)" },
          { "Program Files/Common Files/CLAP/arm64/Synth.clap", "Program Files/Common Files/VST3/Synth.vst3", "ProgramData/Synth/Presets.txt" },
          { "Not installed: Synth.aaxplugin is for x64 machines, and this one is arm64.",
            "Not installed: Synth.clap is for x64 machines, and this one is arm64." } },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.machine);
        Testing::PageFixture f (bothMachinesManifest);
        // The machine is given twice and both must agree: the runtime tree reaches the page
        // through its context, while the run is handed no machine name and goes by the platform.
        // Both are set before the page is built.
        f.platform.machine = c.machine;
        RuntimeProperties runtime;
        runtime.setTree (f.context.runtimeTree);
        runtime.setNativeMachine (c.machine);

        Installer::WelcomePage page (f.context);
        juce::StringArray offered;

        // The page has one checkbox per install path, so the number of paths bounds the index.
        for (int i = 0; page.getInstallPaths().size() > i; ++i)
            offered.add (page.getObjectCheckbox (i)->getTitle());

        EXPECT_EQ (offered, c.offered);

        // The drives live for one pass only. The whole of drive C is compared below, so files left
        // from the x64 pass would fail the arm64 one.
        Testing::ScopedDrives drives;
        ManifestProperties manifest (false);
        manifest.setTree (f.context.manifestTree);
        InstallationInputs inputs;
        // All objects go in, not just those the page offered, so leaving out the other machine's
        // objects is tested apart from the page.
        inputs.plan = InstallPlan::resolve (manifest, manifest.getObjects());
        // The payload block is a temporary, so the stream has to keep a copy of it.
        inputs.payload = std::make_unique<juce::MemoryInputStream> (bothMachinesPayload(), true);
        inputs.installed = findInstalledProduct ("5E1F", "Synth");
        inputs.pauses = InstallationPauses::none();

        Testing::QuietHost host;
        auto outcome = runInstallation (std::move (inputs), host);
        // A failed ASSERT leaves the whole test, so the machines after it are not tried.
        ASSERT_EQ (outcome.kind, InstallationOutcome::Kind::succeeded) << outcome.errors.joinIntoString ("\n");
        EXPECT_EQ (filesBelow (drives.driveC()), c.installed);

        for (auto& line : c.leftOut)
            EXPECT_TRUE (host.lines.contains (line)) << host.lines.joinIntoString ("\n");

        // Each object here is a single file, so files and installed objects are equal in number;
        // objects left out must not be counted.
        EXPECT_EQ (outcome.installedObjects.size(), (size_t) c.installed.size());
    }
}

// An uninstaller for arm64 machines only (the configure step refuses such a manifest; a run never
// trusts that it did): on x64 the run refuses before it writes anything, rather than leave a
// product with no uninstaller, record or entry; on arm64 it installs with its uninstaller.
TEST (MachineArchitectures, AnUninstallerForOtherMachinesIsRefusedBeforeAnythingIsWritten)
{
    // The replacement puts the closing tag back after the added object, which keeps the XML well
    // formed and makes Tool the last object.
    const auto manifestXml = juce::String (bothMachinesManifest)
                                 .replace ("</Objects>", "<Object objectName=\"Tool\" objectPath=\"Tool.exe\" createUninstallBatScript=\"true\" "
                                                         "architectures=\"arm64\" visible=\"0\" defaultInstallPath=\"C:/Program Files/Zov Audio/Synth\"/>"
                                                         "</Objects>");

    for (auto* machine : { "x64", "arm64" })
    {
        SCOPED_TRACE (machine);
        const bool forThisMachine = juce::String (machine) == "arm64";
        Testing::ScopedDrives drives;
        Testing::PlatformWithFaults platform;
        platform.machine = machine;
        // Declared after the platform, so it is destroyed first and the override never outlasts
        // the object it refers to.
        Platform::ScopedOverride use (platform);

        ManifestProperties manifest (false);
        manifest.setTree (ManifestProperties::parse (manifestXml));
        InstallationInputs inputs;
        inputs.plan = InstallPlan::resolve (manifest, manifest.getObjects());
        inputs.payload = std::make_unique<juce::MemoryInputStream> (bothMachinesPayload(), true);
        inputs.installed = findInstalledProduct ("5E1F", "Synth");
        inputs.pauses = InstallationPauses::none();

        Testing::QuietHost host;
        auto outcome = runInstallation (std::move (inputs), host);

        if (forThisMachine)
        {
            ASSERT_EQ (outcome.kind, InstallationOutcome::Kind::succeeded) << outcome.errors.joinIntoString ("\n");
            EXPECT_TRUE (drives.driveC().getChildFile ("Program Files/Zov Audio/Synth/Uninstall Synth.bat").existsAsFile());
            continue;
        }

        EXPECT_EQ (outcome.kind, InstallationOutcome::Kind::failed);
        EXPECT_EQ (outcome.errors.joinIntoString ("\n"),
                   "Nothing was installed: Tool is for arm64 machines, and this one is x64, and without it the product would "
                   "have no uninstaller, record or entry in the list of installed programs.");
        // Even the VST3 bundle and the presets, which would suit x64, must be absent: the check
        // has to come before the first write, not when the run reaches Tool.
        EXPECT_EQ (filesBelow (drives.driveC()), juce::StringArray());
        // Looks the product up afresh, since the earlier result was moved into the run with the
        // inputs.
        EXPECT_FALSE (findInstalledProduct ("5E1F", "Synth").isInstalled());
    }
}
