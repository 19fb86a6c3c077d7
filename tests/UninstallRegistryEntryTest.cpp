/*
 * Checks the uninstall entry an installation writes to the registry and what a later run reads
 * back from it. writeUninstallRegistryEntry writes its values in a fixed order, puts the icon into
 * the install folder and stops at the first failure; findInstalledProduct and uninstallerPathIn go
 * the other way. ScopedDrives supplies the drives and registry values, each value read back as
 * name, type and data with tabs between. The entry's order matters to several tests, since the
 * number of values left after a failure follows from it.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/InstalledProduct.h"
#include "engine/UninstallRegistryEntry.h"
#include "BinaryData.h"

#include <sys/stat.h>

using namespace ZovAudio;

namespace
{
// The key under which the tests look for the entry. The part in braces has to match sampleEntry's
// appUuid, or every lookup comes back empty.
const juce::String key = "SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{<appUuid>}";

// A complete entry that writes without errors; tests change single fields of it. The File members
// lie under the test's drive C, while extraPaths are Windows paths as plain text, stored as they
// stand.
UninstallRegistryEntry sampleEntry (const Testing::ScopedDrives& drives)
{
    UninstallRegistryEntry entry;
    entry.appName = "Quorvex Light";
    entry.appVersion = "1.1.2";
    entry.appUuid = "<appUuid>";
    entry.companyName = "Zov Audio";
    entry.webLink = "https://zov.example/quorvex";
    entry.installLocation = drives.driveC().getChildFile ("Program Files/Zov Audio/Quorvex Light");
    entry.extraPaths = { "C:\\Program Files\\Common Files\\VST3\\Quorvex Light.vst3",
                         "C:\\Program Files\\Common Files\\Avid\\Audio\\Plug-Ins\\Quorvex Light.aaxplugin.zip" };
    entry.uninstaller = entry.installLocation.getChildFile ("Uninstall Quorvex Light.bat");
    entry.iconData = BinaryData::registry_ico;
    entry.iconSize = BinaryData::registry_icoSize;
    // 23696656 bytes are 23141 KiB and 272 bytes more, so a size rounded down would differ from
    // one rounded up.
    entry.installedBytes = 11859000 + 11837656;
    // The icon is written into this folder, so it is there before the entry is.
    entry.installLocation.createDirectory();
    return entry;
}

// Looks at the mode bits rather than trying to write, because root may write to a file whatever
// its bits say. A file that cannot be examined counts as writable, so a missing icon fails the
// test instead of passing it.
bool isWritableByAnyone (const juce::File& file)
{
    // The word struct is needed: stat alone names the function called below.
    struct stat info
    {
    };
    return stat (file.getFullPathName().toRawUTF8(), &info) != 0 || (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

// Writes the entry and returns the messages in the order they were reported; an empty list means
// that all went well.
juce::StringArray collectErrors (const UninstallRegistryEntry& entry)
{
    juce::StringArray errors;
    writeUninstallRegistryEntry (entry, [&] (const juce::String& m) { errors.add (m); });
    return errors;
}
}

TEST (UninstallRegistryEntry, ValuesAreWrittenInOrderWithTheIconBeside)
{
    Testing::ScopedDrives drives;
    auto entry = sampleEntry (drives);

    // The date is taken before and after the write, as the entry's own date can be from either
    // side of midnight.
    const auto dayBefore = juce::Time::getCurrentTime().formatted ("%Y%m%d");
    EXPECT_TRUE (collectErrors (entry).isEmpty());
    const auto dayAfter = juce::Time::getCurrentTime().formatted ("%Y%m%d");

    const juce::String folder = "C:\\Program Files\\Zov Audio\\Quorvex Light";
    // All 18 values in the order they are written. The whole list is compared, so a value that is
    // added, dropped or moved fails here, and the counts in the failure test below change with it.
    juce::StringArray expected {
        "DisplayName\tREG_SZ\tQuorvex Light",
        "DisplayVersion\tREG_SZ\t1.1.2",
        "HelpLink\tREG_SZ\thttps://zov.example/quorvex",
        "InstallLocation\tREG_SZ\t" + folder,
        "ExtraPath0\tREG_SZ\t" + entry.extraPaths[0],
        "ExtraPath1\tREG_SZ\t" + entry.extraPaths[1],
        "Publisher\tREG_SZ\tZov Audio",
        "EstimatedSize\tREG_DWORD\t23142",   // KiB of the installed files, a started KiB counted
        "UninstallString\tREG_SZ\t\"C:\\Windows\\System32\\cmd.exe\" /D /C \"\"" + folder + "\\Uninstall Quorvex Light.bat\"\"",
        "QuietUninstallString\tREG_SZ\t\"C:\\Windows\\System32\\cmd.exe\" /D /C \"\"" + folder + "\\Uninstall Quorvex Light.bat\" --headless\"",
        "URLInfoAbout\tREG_SZ\thttps://zov.example/quorvex",
        "URLUpdateInfo\tREG_SZ\thttps://zov.example/quorvex",
        "DisplayIcon\tREG_SZ\t" + folder + "\\icon.ico",
        "NoModify\tREG_DWORD\t1",
        "NoRepair\tREG_DWORD\t1",
        "InstallDate\tREG_SZ\t" + dayBefore,
        "VersionMajor\tREG_DWORD\t1",
        "VersionMinor\tREG_DWORD\t1",
    };
    auto written = drives.registryValues (key);

    if (dayAfter != dayBefore && written.contains ("InstallDate\tREG_SZ\t" + dayAfter))
        expected.set (expected.indexOf ("InstallDate\tREG_SZ\t" + dayBefore), "InstallDate\tREG_SZ\t" + dayAfter);   // run across midnight

    EXPECT_EQ (written, expected);

    auto icon = entry.installLocation.getChildFile ("icon.ico");
    juce::MemoryBlock iconBytes;
    ASSERT_TRUE (icon.loadFileAsData (iconBytes));
    EXPECT_EQ (iconBytes, juce::MemoryBlock (BinaryData::registry_ico, (size_t) BinaryData::registry_icoSize));
    // The icon is left without any write bit. The second run below must therefore replace a
    // read-only file, not just write over it.
    EXPECT_FALSE (isWritableByAnyone (icon));

    // A second run for the same product overwrites the same key and refreshes the icon; the
    // folders it no longer lists go from the entry.
    entry.appVersion = "1.1.3";
    entry.extraPaths.clear();
    EXPECT_TRUE (collectErrors (entry).isEmpty());
    auto again = drives.registryValues (key);
    EXPECT_TRUE (again.contains ("DisplayVersion\tREG_SZ\t1.1.3"));
    // 18 values less the two ExtraPaths: nothing of the first run is left beside the 16 new ones.
    EXPECT_EQ (again.size(), expected.size() - 2);
    EXPECT_FALSE (again.joinIntoString ("\n").contains ("ExtraPath"));
    // The size is exact, so the new icon was neither appended to the old one nor cut short.
    EXPECT_EQ (icon.getSize(), (juce::int64) BinaryData::registry_icoSize);
}

TEST (UninstallRegistryEntry, UninstallStringsDependOnTheScriptExtension)
{
    struct Case
    {
        const char* uninstaller;
        const char* uninstall;
        const char* quiet;
    };
    // The quiet form differs only by --headless. For a script it goes inside the outer quotes,
    // which belong to the interpreter's whole command; for a program it follows the quoted path.
    // The .BAT row shows that the extension is matched whatever its case.
    const Case cases[] = {
        // A script: the interpreter, by its full path (a bare name is looked for in the starter's
        // current folder first), strips the outer quotes and keeps the inner ones around the path.
        { "Zov/Uninstall.bat", "\"C:\\Windows\\System32\\cmd.exe\" /D /C \"\"C:\\Zov\\Uninstall.bat\"\"",
          "\"C:\\Windows\\System32\\cmd.exe\" /D /C \"\"C:\\Zov\\Uninstall.bat\" --headless\"" },
        { "Life & Co (x86)/Uninstall.BAT", "\"C:\\Windows\\System32\\cmd.exe\" /D /C \"\"C:\\Life & Co (x86)\\Uninstall.BAT\"\"",
          "\"C:\\Windows\\System32\\cmd.exe\" /D /C \"\"C:\\Life & Co (x86)\\Uninstall.BAT\" --headless\"" },
        // A program's path is quoted too: unquoted, Windows would start "C:\Program.exe" here.
        { "Program Files/Zov/Uninstall.exe", "\"C:\\Program Files\\Zov\\Uninstall.exe\"",
          "\"C:\\Program Files\\Zov\\Uninstall.exe\" --headless" },
    };

    for (auto& c : cases)
    {
        Testing::ScopedDrives drives;
        auto entry = sampleEntry (drives);
        entry.uninstaller = drives.driveC().getChildFile (c.uninstaller);
        entry.extraPaths.clear();
        // Without a web link the link values are still written, with empty data. The checks below
        // compare whole lines, so one with any text after the last tab would not match.
        entry.webLink = {};
        EXPECT_TRUE (collectErrors (entry).isEmpty());

        auto values = drives.registryValues (key);
        EXPECT_TRUE (values.contains (juce::String ("UninstallString\tREG_SZ\t") + c.uninstall)) << c.uninstaller;
        EXPECT_TRUE (values.contains (juce::String ("QuietUninstallString\tREG_SZ\t") + c.quiet)) << c.uninstaller;
        EXPECT_TRUE (values.contains ("HelpLink\tREG_SZ\t"));
        EXPECT_TRUE (values.contains ("URLUpdateInfo\tREG_SZ\t"));
        EXPECT_FALSE (values.joinIntoString ("\n").contains ("ExtraPath"));
    }
}

TEST (UninstallRegistryEntry, FirstFailureIsReportedOnceAndEarlierValuesStay)
{
    struct Case
    {
        const char* failAt;
        bool failKey;
        const char* message;
        int valuesLeft;
    };
    // The values left are those before the failing one: DisplayIcon is the 13th, so 12 stay, and
    // VersionMinor is the 18th, so 17 stay. The message for ExtraPath1 leaves out its index. If
    // the key itself cannot be made, nothing is written.
    const Case cases[] = {
        { "Publisher", false, "Error creating Registry Publisher key", 6 },   // values 1 to 5, two ExtraPaths
        { "ExtraPath1", false, "Error creating Registry ExtraPath key", 5 },
        { "EstimatedSize", false, "Error creating Registry EstimatedSize key", 7 },
        { "DisplayIcon", false, "Error creating Registry DisplayIcon key", 12 },
        { "NoRepair", false, "Error creating Registry NoRepair key", 14 },
        { "InstallDate", false, "Error creating Registry InstallDate key", 15 },
        { "VersionMinor", false, "Error creating Registry VersionMinor key", 17 },
        { "", true, "Error creating uninstall registry entry", 0 },
    };

    for (auto& c : cases)
    {
        Testing::ScopedDrives drives;
        Testing::PlatformWithFaults platform;
        platform.failOpeningAtValue = c.failAt;
        platform.failKeyCreation = c.failKey;
        // Replaces the platform for this row only. It is declared after the platform it points to,
        // so it is undone before that goes.
        Platform::ScopedOverride use (platform);

        auto entry = sampleEntry (drives);
        // Exactly one message: the writer stops at the first failure and does not report the
        // values it never tried.
        EXPECT_EQ (collectErrors (entry), juce::StringArray (c.message)) << c.failAt;

        auto values = drives.registryValues (key);
        EXPECT_EQ (values.size(), c.valuesLeft) << c.failAt;

        // Index 5 is the sixth and last value left, the one just before Publisher.
        if (juce::String (c.failAt) == "Publisher")
            EXPECT_EQ (values[5], "ExtraPath1\tREG_SZ\t" + entry.extraPaths[1]);

        writeUninstallRegistryEntry (entry, nullptr);   // without a callback failures are silent
    }
}

TEST (UninstallRegistryEntry, VersionColumnsComeFromTheFirstTwoPartsOfAppVersion)
{
    struct Case
    {
        const char* appVersion;
        const char* major;
        const char* minor;
    };
    // Each part counts by its leading digits: "7-beta" gives 7, while "v2" starts with none and
    // gives 0, without spoiling the 1 after it. A missing part is 0 as well, and "10.24" shows
    // that a part may have several digits.
    const Case cases[] = {
        { "2.0.1", "2", "0" },
        { "10.24", "10", "24" },
        { "7", "7", "0" },
        { "3.7-beta.2", "3", "7" },
        { "", "0", "0" },
        { "v2.1", "0", "1" },
    };

    for (auto& c : cases)
    {
        Testing::ScopedDrives drives;
        auto entry = sampleEntry (drives);
        entry.appVersion = c.appVersion;
        EXPECT_TRUE (collectErrors (entry).isEmpty());

        auto values = drives.registryValues (key);
        EXPECT_TRUE (values.contains (juce::String ("VersionMajor\tREG_DWORD\t") + c.major)) << c.appVersion;
        EXPECT_TRUE (values.contains (juce::String ("VersionMinor\tREG_DWORD\t") + c.minor)) << c.appVersion;
    }
}

// Follows a product through an update: the entry and the install record beside it are written,
// read back, and then the entry is written again with one folder fewer.
TEST (UninstallRegistryEntry, AnUpdateReadsTheEntryBackAndLeavesNoStaleExtraPath)
{
    Testing::ScopedDrives drives;
    auto entry = sampleEntry (drives);
    ASSERT_TRUE (collectErrors (entry).isEmpty());

    InstallRecord record;
    record.objectNamed ("Quorvex Light.vst3").installedTo = "D:/My VST3";
    // The folder chosen for each object is not in the registry but in a record file whose place
    // follows from the uninstaller's path. findInstalledProduct has to read the uninstaller from
    // the entry before it can find that file.
    ASSERT_TRUE (installRecordFileFor (entry.uninstaller).replaceWithText (record.toText()));

    auto installed = findInstalledProduct ("<appUuid>", "Quorvex Light");
    EXPECT_EQ (installed.version, "1.1.2");
    EXPECT_EQ (installed.uninstaller, entry.uninstaller);
    EXPECT_EQ (installed.extraPaths, entry.extraPaths);
    EXPECT_EQ (installed.previousFolders()["Quorvex Light.vst3"], "D:/My VST3");

    // The same uuid under another product's name is not this product.
    EXPECT_FALSE (findInstalledProduct ("<appUuid>", "Quorvex Heavy").isInstalled());
    // The uuid and the name must both match; the right name under another uuid is not enough
    // either.
    EXPECT_FALSE (findInstalledProduct ("<otherUuid>", "Quorvex Light").isInstalled());

    // The next version lists fewer folders outside the main one: the extra one goes.
    entry.appVersion = "1.2.0";
    // Drops ExtraPath1 and keeps ExtraPath0. If the old value stayed in the key, it would be read
    // back as a folder of the new version.
    entry.extraPaths.removeRange (1, 1);
    ASSERT_TRUE (collectErrors (entry).isEmpty());
    installed = findInstalledProduct ("<appUuid>", "Quorvex Light");
    EXPECT_EQ (installed.version, "1.2.0");
    EXPECT_EQ (installed.extraPaths, entry.extraPaths);
}

// uninstallerPathIn undoes the quoting of both command lines. It must return the path unchanged,
// with its spaces, ampersand and brackets, for scripts in either case of extension and for
// programs.
TEST (UninstallRegistryEntry, TheUninstallerIsReadFromTheCommandLinesThisInstallerWrites)
{
    for (auto path : { "C:\\Program Files\\A & B (x86)\\Uninstall Q.bat", "C:\\P\\Uninstall.CMD", "C:\\P\\unins000.exe" })
    {
        EXPECT_EQ (uninstallerPathIn (uninstallStringFor (path)), path);
        EXPECT_EQ (uninstallerPathIn (quietUninstallStringFor (path)), path);
    }

    // As earlier releases wrote a script's: the interpreter by its bare name.
    EXPECT_EQ (uninstallerPathIn ("cmd.exe /D /C \"\"C:\\P\\Uninstall Q.bat\" --headless\""), "C:\\P\\Uninstall Q.bat");
    // A command line that names no uninstaller file in quotes gives an empty path, not the name of
    // the program it starts.
    EXPECT_EQ (uninstallerPathIn ("MsiExec.exe /X{1234}"), "");
    EXPECT_EQ (uninstallerPathIn (""), "");
}
