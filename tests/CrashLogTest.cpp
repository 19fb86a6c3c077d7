/*
 * Makes a process crash on purpose and checks the log it leaves behind. Each fault runs in a
 * forked child with its own roaming folder, and the parent then reads the log from that folder.
 * The second test writes a log directly, without a crash, to check its place and its bytes.
 */
#include <gtest/gtest.h>

#include "app/CrashLog.h"
#include "RoamingFolderPlatform.h"
#include "ScopedTempFolder.h"

#include <csignal>
#include <thread>

using namespace ZovAudio;
using namespace ZovAudio::Testing;

namespace
{
// Depth counts up from 0 and does not meet -1 before the stack runs out. Being volatile, the value
// cannot be assumed by the compiler, which therefore has to keep the recursion.
volatile int deepest = -1;

[[gnu::noinline]] int recurse (int depth)
{
    // The array is read again after the inner call returns, so the call cannot become a loop. At
    // 512 bytes or more a level, an 8 MB stack is used up after at most 16384 calls.
    volatile char frame[512];
    frame[depth % 512] = (char) depth;
    return depth == deepest ? 0 : recurse (depth + 1) + frame[depth % 512];
}

// Stands in for an application whose first base installs the crash log.
struct CrashingApplication : private CrashLogInstalledFirst
{
    [[noreturn]] void crash (const std::function<void()>& fault)
    {
        fault();
        std::abort();
    }
};
}

TEST (CrashLog, AFaultOnAnyThreadAfterInstallingWritesTheLogAndEndsTheProcess)
{
    std::vector<std::pair<const char*, std::function<void()>>> faults;
    faults.push_back ({ "a signal", [] { std::raise (SIGSEGV); } });
    faults.push_back ({ "a signal on another thread", [] { std::thread ([] { std::raise (SIGSEGV); }).join(); } });
    faults.push_back ({ "an exception nothing catches, on another thread",
                        [] { std::thread ([] { throw std::runtime_error ("nobody"); }).join(); } });
#if ! defined(__SANITIZE_ADDRESS__) && ! defined(__SANITIZE_THREAD__)
    faults.push_back ({ "a stack overflow", [] { recurse (0); } });
#endif

    // Forked, not started afresh: the crashing child writes into this test's folder.
    auto style = GTEST_FLAG_GET (death_test_style);
    GTEST_FLAG_SET (death_test_style, "fast");

    for (auto& [what, fault] : faults)
    {
        Testing::ScopedTempFolder roaming;
        auto log = roaming.folder.getChildFile ("Application Support/Zov Audio/CrashLogs/Installer Crash.log");
        // The new capture name is needed because C++17 does not let a lambda capture a structured
        // binding directly.
        auto crash = [&roaming, &fault = fault] {
            Testing::RoamingFolderPlatform platform (roaming.folder.getFullPathName());
            CrashingApplication().crash (fault);
        };

        // The faults themselves end in other signals. SIGKILL cannot be raised by them, so it
        // shows that the crash handler ran and ended the process.
        EXPECT_EXIT (crash(), testing::KilledBySignal (SIGKILL), "") << what;
        ASSERT_TRUE (log.existsAsFile()) << what;
        EXPECT_TRUE (log.loadFileAsString().contains ("zov_tests")) << what << ": frames of this program";
    }

    GTEST_FLAG_SET (death_test_style, style);
}

TEST (CrashLog, ReplacesTheLogWithABacktraceInWindowsLineEnds)
{
    ScopedTempFolder roaming;
    RoamingFolderPlatform platform (roaming.folder.getFullPathName());

    auto log = getCrashLogFile();
    EXPECT_EQ (log, roaming.folder.getChildFile ("Application Support/Zov Audio/CrashLogs/Installer Crash.log"));

    ASSERT_TRUE (log.create().wasOk());
    ASSERT_TRUE (log.replaceWithText ("an older crash\n"));
    writeCrashLog (Platform::get().getStackBacktrace());

    juce::MemoryBlock bytes;
    ASSERT_TRUE (log.loadFileAsData (bytes));
    auto text = bytes.toString();
    EXPECT_FALSE (text.contains ("an older crash"));
    EXPECT_TRUE (text.isNotEmpty());

    // Every line feed is preceded by a carriage return; nothing precedes the text.
    for (int i = 0; i < text.length(); ++i)
        if (text[i] == '\n')
            ASSERT_TRUE (i > 0 && text[i - 1] == '\r') << "bare line feed at " << i;

    // 0xef is the first byte of a UTF-8 byte order mark.
    EXPECT_NE ((juce::uint8) bytes[0], 0xef);
}
