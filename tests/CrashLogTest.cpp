/*
 * Checks the crash log in two ways: a child process really crashes and the parent reads what it
 * left behind, and writeCrashLog is called directly to examine the bytes it writes. In both, a
 * platform object redirects the log into a temporary folder.
 */
#include <gtest/gtest.h>

#include "app/CrashLog.h"
#include "RoamingFolderPlatform.h"
#include "ScopedTempFolder.h"

#include <csignal>

using namespace ZovAudio;
using namespace ZovAudio::Testing;

namespace
{
    // Stands in for an application whose first base installs the crash log.
    struct CrashingApplication : private CrashLogInstalledFirst
    {
        // The abort is reached only if raise returns, and keeps the promise of noreturn. With no
        // crash handler installed the child would die of SIGSEGV, not of the SIGKILL the test
        // expects.
        [[noreturn]] void crash()    { std::raise (SIGSEGV); std::abort(); }
    };
}

TEST (CrashLog, ACrashAfterInstallingWritesTheLog)
{
    // Forked, not started afresh: the crashing child writes into this test's folder.
    auto style = GTEST_FLAG_GET (death_test_style);
    GTEST_FLAG_SET (death_test_style, "fast");
    Testing::ScopedTempFolder roaming;
    auto log = roaming.folder.getChildFile ("Application Support/Zov Audio/CrashLogs/Installer Crash.log");

    EXPECT_EXIT ({
        Testing::RoamingFolderPlatform platform (roaming.folder.getFullPathName());
        CrashingApplication().crash();
    }, testing::KilledBySignal (SIGKILL), "");
    // The flag is global to the test program, so the former style is put back for later death
    // tests.
    GTEST_FLAG_SET (death_test_style, style);

    ASSERT_TRUE (log.existsAsFile());
    EXPECT_TRUE (log.loadFileAsString().contains ("zov_tests")) << "frames of this program";
}

TEST (CrashLog, ReplacesTheLogWithABacktraceInWindowsLineEnds)
{
    ScopedTempFolder roaming;
    RoamingFolderPlatform platform (roaming.folder.getFullPathName());

    auto log = getCrashLogFile();
    EXPECT_EQ (log, roaming.folder.getChildFile ("Application Support/Zov Audio/CrashLogs/Installer Crash.log"));

    ASSERT_TRUE (log.create().wasOk());
    ASSERT_TRUE (log.replaceWithText ("an older crash\n"));
    writeCrashLog (nullptr);

    juce::MemoryBlock bytes;
    ASSERT_TRUE (log.loadFileAsData (bytes));
    auto text = bytes.toString();
    EXPECT_FALSE (text.contains ("an older crash"));
    EXPECT_TRUE (text.isNotEmpty());

    // Every line feed is preceded by a carriage return; nothing precedes the text.
    for (int i = 0; i < text.length(); ++i)
        if (text[i] == '\n')
            ASSERT_TRUE (i > 0 && text[i - 1] == '\r') << "bare line feed at " << i;

    // 0xef is the first byte of a UTF-8 byte order mark. The cast matters where char is signed.
    EXPECT_NE ((juce::uint8) bytes[0], 0xef);
}
