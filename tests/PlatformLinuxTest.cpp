#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "ScopedTempFolder.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

using namespace ZovAudio;
using Testing::ScopedDrives;
using Testing::ScopedTempFolder;

namespace
{
/** Sets (or, for nullptr, removes) an environment variable while the object lives. */
struct ScopedEnvironment
{
    ScopedEnvironment (const char* variable, const char* value) : name (variable)
    {
        if (auto* old = std::getenv (name))
            previous = old;

        set (value);
    }

    ~ScopedEnvironment() { set (previous ? previous->c_str() : nullptr); }

    void set (const char* value)
    {
        if (value != nullptr)
            setenv (name, value, 1);
        else
            unsetenv (name);
    }

    const char* name;
    std::optional<std::string> previous;
};

Platform& standIn() { return Platform::native(); }

juce::String utf8 (const char* text) { return juce::String (juce::CharPointer_UTF8 (text)); }

// The started program runs on its own; its report ends the wait. The bound only keeps a
// program that never starts from hanging the test.
bool waitForFile (const juce::File& file)
{
    for (int i = 0; i < 600 && ! file.existsAsFile(); ++i)
        juce::Thread::sleep (50);

    return file.existsAsFile();
}
}

TEST (LinuxStandIn, AdminAnswerFollowsZovAdminElseTheUser)
{
    const bool root = geteuid() == 0;
    struct Case
    {
        const char* setting;
        bool admin;
    };

    for (auto c : { Case { nullptr, root }, Case { "1", true }, Case { "0", false }, Case { "yes", root } })
    {
        ScopedEnvironment admin ("ZOV_ADMIN", c.setting);
        EXPECT_EQ (standIn().isRunningAsAdmin(), c.admin) << (c.setting ? c.setting : "unset");
    }
}

TEST (LinuxStandIn, MachineKeysNeedAdministratorRightsWhoeverRunsTheTest)
{
    ScopedDrives drives;
    auto key = utf8 ("SOFTWARE\\Zov Audio\\Cl\xc3\xa9");

    {
        ScopedEnvironment admin ("ZOV_ADMIN", "0");
        EXPECT_FALSE (standIn().createRegistryKey (Platform::Hive::machine, key));
    }

    ScopedEnvironment admin ("ZOV_ADMIN", "1");
    ASSERT_TRUE (standIn().createRegistryKey (Platform::Hive::machine, key));
    ASSERT_TRUE (standIn().setRegistryString (Platform::Hive::machine, key, utf8 ("Nom \xc3\xa9"), utf8 ("Donn\xc3\xa9"
                                                                                                         "es \xc3\xa9")));
    ASSERT_TRUE (standIn().setRegistryDword (Platform::Hive::machine, key, "EstimatedSize", 12));
    EXPECT_FALSE (standIn().setRegistryString (Platform::Hive::machine, key + "\\absent", "name", "value"));

    EXPECT_EQ (drives.registryValues (key),
               juce::StringArray (utf8 ("Nom \xc3\xa9\tREG_SZ\tDonn\xc3\xa9"
                                        "es \xc3\xa9"),
                                  "EstimatedSize\tREG_DWORD\t12"));
}

TEST (LinuxStandIn, OwnPathIsTheRunningProgram)
{
    juce::File own (standIn().getOwnExecutablePath());

    EXPECT_TRUE (own.existsAsFile());
    // Tied to the name of the test program: renaming that target means changing this line.
    EXPECT_EQ (own.getFileName(), "zov_tests");
}

TEST (LinuxStandIn, RelaunchStartsTheProgramDetachedAsAdministratorWithItsArguments)
{
    ScopedTempFolder tmp;
    auto folder = tmp.folder.getChildFile (utf8 ("Dossier \xc3\xa9t\xc3\xa9 avec espaces"));
    auto program = folder.getChildFile (utf8 ("copie \xc3\xa9.sh"));
    auto report = folder.getChildFile ("report.txt");
    ASSERT_TRUE (folder.createDirectory());

    // Reports its number of arguments, its administrator setting, its session and its arguments.
    ASSERT_TRUE (program.replaceWithText ("#!/bin/sh\n"
                                          "printf '%s\\n%s\\n%s\\n' \"$#\" \"${ZOV_ADMIN-unset}\" "
                                          "\"$(sed 's/.*) //' /proc/$$/stat | cut -d' ' -f4)\" > \"$ZOV_TEST_REPORT.part\"\n"
                                          "printf '%s\\n' \"$@\" >> \"$ZOV_TEST_REPORT.part\"\n"
                                          "mv \"$ZOV_TEST_REPORT.part\" \"$ZOV_TEST_REPORT\"\n",
                                          false, false, "\n"));
    ASSERT_TRUE (program.setExecutePermission (true));

    ScopedEnvironment noRights ("ZOV_ADMIN", "0"), normal ("ZOV_RELAUNCH", nullptr),
        where ("ZOV_TEST_REPORT", report.getFullPathName().toRawUTF8());

    const juce::StringArray arguments { "--handover=0123abcd", utf8 ("with \"quotes\" and \xc3\xa9\\") };
    auto outcome = standIn().launchElevated (program.getFullPathName(), arguments);
    ASSERT_EQ (outcome.result, Platform::LaunchResult::started) << outcome.systemMessage;
    ASSERT_TRUE (waitForFile (report));

    juce::StringArray lines;
    lines.addLines (report.loadFileAsString().trimEnd());
    ASSERT_EQ (lines.size(), 5);
    EXPECT_EQ (lines[0], "2") << "arguments";
    EXPECT_EQ (lines[3], arguments[0]);
    EXPECT_EQ (lines[4], arguments[1]);
    EXPECT_EQ (lines[1], "1") << "ZOV_ADMIN";
    EXPECT_NE (lines[2].getIntValue(), (int) getsid (0)) << "the copy has a session of its own";
    EXPECT_TRUE (standIn().isRunningAsAdmin() == false) << "this process keeps its own setting";
}

TEST (LinuxStandIn, RelaunchCanBeRefusedOrFailAsTheEnvironmentSays)
{
    using R = Platform::LaunchResult;
    struct Case
    {
        const char* mode;
        const char* program;
        R result;
        int error;
    };
    const Case cases[] = {
        { "cancel", "/bin/true", R::cancelled, 0 },
        { "fail", "/bin/true", R::failed, EPERM },
        { nullptr, "/nonexistent/Installer \xc3\xa9", R::failed, ENOENT },
    };

    for (auto& c : cases)
    {
        ScopedEnvironment mode ("ZOV_RELAUNCH", c.mode);
        auto outcome = standIn().launchElevated (utf8 (c.program), {});

        EXPECT_EQ (outcome.result, c.result) << c.program;
        EXPECT_EQ (outcome.systemErrorCode, c.error) << c.program;
        EXPECT_EQ (outcome.systemMessage, c.error != 0 ? juce::String (std::strerror (c.error)) : juce::String()) << c.program;
    }
}

TEST (LinuxStandIn, NewFilesTakeTheirBytesAndTimesAndSayWhyTheyCannotBeMade)
{
    ScopedTempFolder temp;
    auto file = temp.folder.getChildFile (utf8 ("Plug-In \xc3\xa9.vst3"));
    // juce::Time counts months from 0, so this is 2 February 2020, 03:04:06 local time.
    const juce::Time time (2020, 1, 2, 3, 4, 6);

    auto opened = juce::Result::ok();
    // createFile returns null on failure and puts the reason into the Result passed in.
    auto written = standIn().createFile (file, opened);
    ASSERT_NE (written, nullptr) << opened.getErrorMessage();
    EXPECT_TRUE (written->write ("new ", 4).wasOk());
    EXPECT_TRUE (written->write ("bytes", 5).wasOk());
    EXPECT_TRUE (written->close (time).wasOk());

    EXPECT_EQ (file.getLastModificationTime(), time);
    EXPECT_EQ (file.getLastAccessTime(), time);   // before the read below counts as an access
    EXPECT_EQ (file.loadFileAsString(), "new bytes");

    // A name that is taken is never written through, whatever has it.
    auto elsewhere = temp.child ("elsewhere.dll");
    ASSERT_TRUE (elsewhere.replaceWithText ("someone's"));
    // The file on the left is the target and the argument is the link to make: link.dll leads to
    // elsewhere.dll, and dangling.dll to a file that doesn't exist.
    ASSERT_TRUE (elsewhere.createSymbolicLink (temp.child ("link.dll"), true));
    ASSERT_TRUE (temp.child ("missing.dll").createSymbolicLink (temp.child ("dangling.dll"), true));

    for (auto* taken : { "link.dll", "dangling.dll" })
    {
        auto refused = juce::Result::ok();
        EXPECT_EQ (standIn().createFile (temp.child (taken), refused), nullptr) << taken;
        EXPECT_TRUE (refused.failed()) << taken;
    }

    EXPECT_EQ (standIn().createFile (file, opened), nullptr) << "an existing file";
    EXPECT_EQ (elsewhere.loadFileAsString(), "someone's");
    // Opening the dangling link for writing in the ordinary way would have created this target.
    EXPECT_FALSE (temp.child ("missing.dll").exists());

    auto failure = juce::Result::ok();
    // Missing parent folders aren't created on the way; the system's own message is passed on.
    EXPECT_EQ (standIn().createFile (temp.child ("missing/folder/File.dll"), failure), nullptr);
    EXPECT_EQ (failure.getErrorMessage(), juce::String (std::strerror (ENOENT)));
}

TEST (LinuxStandIn, DeletionsAtTheNextRestartAreWrittenDownForAdministratorsOnly)
{
    ScopedDrives drives;
    auto pending = drives.root.getChildFile ("pending-deletes.txt");
    auto first = drives.driveC().getChildFile (utf8 ("Program Files/Common Files/VST3/Quorvex \xc3\xa9.vst3"));
    auto second = drives.driveC().getChildFile ("Program Files/Common Files/Avid/Audio/Plug-Ins/Quorvex.aaxplugin");

    {
        ScopedEnvironment admin ("ZOV_ADMIN", "0");
        EXPECT_FALSE (standIn().deleteAtNextRestart (first));
        // The refused call must not even leave an empty list behind.
        EXPECT_FALSE (pending.exists());
    }

    ScopedEnvironment admin ("ZOV_ADMIN", "1");
    ASSERT_TRUE (standIn().deleteAtNextRestart (first));
    ASSERT_TRUE (standIn().deleteAtNextRestart (second));

    // One full path to a line, the second call adding to the first. trimEnd drops the closing line
    // break, which would give an empty third entry.
    EXPECT_EQ (juce::StringArray::fromLines (pending.loadFileAsString().trimEnd()),
               juce::StringArray (first.getFullPathName(), second.getFullPathName()));
}
