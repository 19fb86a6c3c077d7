#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "JucePrinters.h"
#include "engine/InstallationLock.h"
#include "engine/InstalledProduct.h"

#include <sys/stat.h>

using namespace ZovAudio;

// One installation of a product at a time, on the Linux twin with real files and locks: another
// run's lock ends a run with nothing written, and nothing planted at the lock's name (a file, a
// link, a folder, the lock of the name the installer once used) holds a run off or is changed.
namespace
{
const juce::String lockedProductUuid ("5A4B3C2D-1E0F-4A1B-9C8D-7E6F5A4B3C2D");

struct Product
{
    InstallationOutcome install()
    {
        ManifestProperties manifest (false);
        manifest.setTree (ManifestProperties::parse (
            "<Manifest AppName=\"Quorvex Lock\" AppVersion=\"1.0.0\" AppUuid=\"" + lockedProductUuid
            + "\" CompanyName=\"Zov Audio\"><Objects>"
              "<Object objectName=\"Quorvex Lock.vst3\" isMainApplication=\"1\" objectPath=\"Quorvex Lock.vst3\" visible=\"1\""
              " defaultInstallPath=\"C:/Program Files/Common Files/VST3\"/>"
              "<Object objectName=\"Notes\" objectPath=\"Notes.txt\" createUninstallBatScript=\"1\""
              " defaultInstallPath=\"C:/Program Files/Zov Audio/Quorvex Lock\"/></Objects></Manifest>"));

        juce::ZipFile::Builder builder;
        for (auto* name : { "Quorvex Lock.vst3", "Notes.txt" })
            builder.addEntry (new juce::MemoryInputStream (name, strlen (name), true), 0, name, juce::Time (2026, 0, 1, 12, 0));
        juce::MemoryOutputStream zip;
        builder.writeToStream (zip, nullptr);

        InstallationInputs inputs;
        inputs.plan = InstallPlan::resolve (manifest, manifest.getObjects(), Platform::get(), scope);
        inputs.payload = std::make_unique<juce::MemoryInputStream> (zip.getMemoryBlock(), true);
        inputs.installed = findInstalledProduct (lockedProductUuid, "Quorvex Lock", scope);
        inputs.pauses = InstallationPauses::none();
        plan = inputs.plan;
        host.lines.clear();
        return runInstallation (std::move (inputs), host);
    }

    juce::Array<juce::File> lockFiles()
    {
        install();   // the plan of this scope, on this machine
        return InstallationLock::filesFor (plan, Platform::get());
    }

    juce::File file (const juce::String& path) const { return Platform::get().fileForPath (path); }
    juce::File vst3() const { return file ("C:/Program Files/Common Files/VST3/Quorvex Lock.vst3"); }
    juce::File machineLock() const { return file ("C:/Program Files/ZovInstallation_" + lockedProductUuid + ".lock"); }
    juce::File userLock() const
    {
        return file (Platform::get().getSpecialFolderPath (Platform::SpecialFolder::localAppData)).getChildFile ("ZovInstallation_" + lockedProductUuid + ".lock");
    }

    Testing::ScopedDrives drives;
    Testing::QuietHost host;
    InstallScope scope = InstallScope::machine;
    InstallPlan plan;
};

const juce::String busy ("Another installation of Quorvex Lock is running. Wait until it has finished, then run the installer again.");
}

// Which locks each run holds: every run with rights the machine's, a run for the current user
// alone that user's own.
TEST (InstallationLock, EachRunHoldsTheLocksOfWhereItCanWrite)
{
    Product product;
    EXPECT_EQ (product.lockFiles(), juce::Array<juce::File> ({ product.machineLock() }));

    product.scope = InstallScope::user;
    EXPECT_EQ (product.lockFiles(), juce::Array<juce::File> ({ product.machineLock(), product.userLock() }));

    Testing::PlatformWithFaults withoutRights;
    withoutRights.admin = false;
    Platform::ScopedOverride asUser (withoutRights);
    EXPECT_EQ (InstallationLock::filesFor (product.plan, withoutRights), juce::Array<juce::File> ({ product.userLock() }));
}

// Another run holds a lock of this run's: refused before anything is written, with the reason;
// once that run ends (its lock released, as when its process is killed) the next run installs and
// leaves no lock file behind.
TEST (InstallationLock, AnotherRunsLockRefusesTheRunUntilItIsReleased)
{
    struct Case
    {
        const char* what;
        InstallScope scope;
        bool admin;
        bool heldIsTheMachines;
        bool refused;
    };
    const Case cases[] = {
        { "for everyone, another run for everyone", InstallScope::machine, true, true, true },
        { "for the user with rights, a run for everyone", InstallScope::user, true, true, true },
        { "for the user, another run of the user's", InstallScope::user, false, false, true },
        { "for the user without rights, a run for everyone", InstallScope::user, false, true, false },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Product product;
        Testing::PlatformWithFaults rights;
        rights.admin = c.admin;
        Platform::ScopedOverride scoped (rights);
        product.scope = c.scope;

        auto lockFile = c.heldIsTheMachines ? product.machineLock() : product.userLock();
        auto other = Platform::get().holdLockFile (lockFile);
        ASSERT_EQ (other.answer, Platform::LockAnswer::held);

        auto outcome = product.install();

        if (! c.refused)
        {
            EXPECT_EQ (outcome.kind, InstallationOutcome::Kind::succeeded) << outcome.errors.joinIntoString ("\n");
            continue;
        }

        EXPECT_EQ (outcome.kind, InstallationOutcome::Kind::anotherInstallationRunning);
        EXPECT_TRUE (outcome.nothingChanged);
        EXPECT_EQ (outcome.errors, juce::StringArray (busy));
        EXPECT_TRUE (product.host.lines.contains (busy)) << product.host.lines.joinIntoString ("\n");
        EXPECT_FALSE (product.vst3().exists());
        EXPECT_FALSE (findInstalledProduct (lockedProductUuid, "Quorvex Lock", c.scope).isInstalled());

        other.lock.reset();
        EXPECT_FALSE (lockFile.exists()) << "a lock file goes with its lock";
        outcome = product.install();
        EXPECT_EQ (outcome.kind, InstallationOutcome::Kind::succeeded) << outcome.errors.joinIntoString ("\n");

        for (auto& file : product.lockFiles())
        {
            EXPECT_FALSE (file.exists()) << file.getFullPathName();
            EXPECT_EQ (Platform::get().holdLockFile (file).answer, Platform::LockAnswer::held) << "released at the run's end";
        }
    }
}

// What lies at the lock's name before the run holds nothing off and stays as it was: a user's
// file, one nobody may open, a link to a user's file, a folder, the lock of the name the
// installer used before (a squatter of another user's); a lock file a killed run left goes.
TEST (InstallationLock, WhatLiesAtTheLocksNameHoldsNothingOffAndStaysAsItWas)
{
    enum class Planted
    {
        usersFile,
        unreadableFile,
        link,
        folder,
        oldNamesLock,
        leftOverLock
    };
    struct Case
    {
        const char* what;
        Planted planted;
    };
    const Case cases[] = {
        { "a user's file", Planted::usersFile },
        { "a file nobody may open", Planted::unreadableFile },
        { "a link to a user's file", Planted::link },
        { "a folder", Planted::folder },
        { "the lock of today's name, held", Planted::oldNamesLock },
        { "a killed run's lock file", Planted::leftOverLock },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Product product;
        auto lock = product.machineLock();
        ASSERT_TRUE (lock.getParentDirectory().createDirectory());
        auto usersFile = product.file ("C:/Users/Someone/Documents/mine.txt");
        ASSERT_TRUE (usersFile.getParentDirectory().createDirectory());
        ASSERT_TRUE (usersFile.replaceWithText ("not the product's"));
        std::unique_ptr<juce::InterProcessLock> oldLock;

        switch (c.planted)
        {
            case Planted::usersFile: ASSERT_TRUE (lock.replaceWithText ("not the product's")); break;
            case Planted::unreadableFile:
                ASSERT_TRUE (lock.replaceWithText ("not the product's"));
                ASSERT_EQ (chmod (lock.getFullPathName().toRawUTF8(), 0), 0);
                break;
            case Planted::link: ASSERT_TRUE (usersFile.createSymbolicLink (lock, true)); break;
            case Planted::folder: ASSERT_TRUE (lock.createDirectory()); break;
            case Planted::oldNamesLock:
                // As the stand-in named it: the product's uuid and name, then the machine's drive root.
                oldLock = std::make_unique<juce::InterProcessLock> (
                    "ZovInstallation_" + lockedProductUuid + "_QuorvexLock_" + juce::String::toHexString (product.drives.root.getFullPathName().hashCode64()));
                ASSERT_TRUE (oldLock->enter (0));
                break;
            case Planted::leftOverLock: ASSERT_TRUE (lock.replaceWithText ("Held while an installation runs.\r\n", false, false, "\r\n")); break;
        }

        auto outcome = product.install();
        EXPECT_EQ (outcome.kind, InstallationOutcome::Kind::succeeded) << outcome.errors.joinIntoString ("\n");
        EXPECT_EQ (product.vst3().loadFileAsString(), "Quorvex Lock.vst3");
        EXPECT_EQ (usersFile.loadFileAsString(), "not the product's");

        switch (c.planted)
        {
            case Planted::usersFile: EXPECT_EQ (lock.loadFileAsString(), "not the product's"); break;
            case Planted::unreadableFile:
                chmod (lock.getFullPathName().toRawUTF8(), 0644);
                EXPECT_EQ (lock.loadFileAsString(), "not the product's");
                break;
            case Planted::link: EXPECT_TRUE (lock.isSymbolicLink()); break;
            case Planted::folder: EXPECT_TRUE (lock.isDirectory()); break;
            case Planted::oldNamesLock:
            case Planted::leftOverLock: EXPECT_FALSE (lock.exists()); break;
        }

        // A link or a folder cannot be held: the log says the run went on without that lock.
        const bool unheld = c.planted == Planted::link || c.planted == Planted::folder
                            || (c.planted == Planted::unreadableFile && geteuid() != 0);
        EXPECT_EQ (product.host.lines.joinIntoString ("\n").contains ("Not locked: "), unheld) << product.host.lines.joinIntoString ("\n");
    }
}
