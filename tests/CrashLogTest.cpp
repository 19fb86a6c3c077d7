#include <gtest/gtest.h>

#include "app/CrashLog.h"
#include "RoamingFolderPlatform.h"
#include "ScopedTempFolder.h"

#include <csignal>

using namespace ZovAudio;

namespace
{
    // Stands in for an application whose first base installs the crash log.
    struct CrashingApplication : private CrashLogInstalledFirst
    {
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
    GTEST_FLAG_SET (death_test_style, style);

    ASSERT_TRUE (log.existsAsFile());
    EXPECT_TRUE (log.loadFileAsString().contains ("zov_tests")) << "frames of this program";
}
