// The installer's crash log for real: a copy of this program installs the same handler the
// installer installs and faults, in one way a case, on the main thread or another; the copy must
// end (never hang) with the fault's code, and the log must name module and offset of each frame.
#include <gtest/gtest.h>

#include "CrashLogCheck.h"
#include "app/CrashLog.h"

#include <windows.h>

#include <thread>

namespace ZovAudio::Checks
{

namespace
{
    constexpr const wchar_t* crashVariable = L"ZOV_CHECKS_CRASH";

    [[gnu::noinline]] void writeThrough (volatile int* target)
    {
        *target = 1;
    }

    volatile int* volatile nowhere = nullptr;
    volatile int deepest = -1;

    // Each call keeps a frame of its own until the stack has no room left.
    [[gnu::noinline]] int recurse (int depth)
    {
        volatile char frame[512];
        frame[depth % 512] = (char) depth;
        return depth == deepest ? 0 : recurse (depth + 1) + frame[depth % 512];
    }

    [[noreturn]] void onAnotherThread (std::function<void()> fault)
    {
        std::thread other (std::move (fault));
        other.join();
        ExitProcess (0);   // not reached: the fault ends the process
    }

    struct Fault
    {
        const char* name;
        std::function<void()> make;
        DWORD exitCode;
        bool crashSiteListed;   // the faulting function's frame is in the log
    };

    const std::vector<Fault>& faults()
    {
        static const std::vector<Fault> all {
            { "access violation", [] { writeThrough (nowhere); }, EXCEPTION_ACCESS_VIOLATION, true },
            { "access violation on another thread", [] { onAnotherThread ([] { writeThrough (nowhere); }); },
              EXCEPTION_ACCESS_VIOLATION, true },
            { "access violation on a JUCE thread",
              [] {
                  juce::Thread::launch ([] { writeThrough (nowhere); });
                  Sleep (INFINITE);
              },
              EXCEPTION_ACCESS_VIOLATION, true },
            { "stack overflow", [] { recurse (0); }, EXCEPTION_STACK_OVERFLOW, false },
            { "stack overflow on another thread", [] { onAnotherThread ([] { recurse (0); }); }, EXCEPTION_STACK_OVERFLOW, false },
            { "an exception nothing catches, on another thread",
              [] { onAnotherThread ([] { throw std::runtime_error ("nobody catches this"); }); }, 3, false },
        };
        return all;
    }

    // Runs this program again with the request for fault `index` and waits for it to end.
    DWORD runCrashingCopy (size_t index)
    {
        WCHAR own[32768] = {};
        GetModuleFileNameW (nullptr, own, 32768);
        juce::String commandLine = "\"" + juce::String (own) + "\"";

        STARTUPINFOW startup = {};
        startup.cb = sizeof (startup);
        PROCESS_INFORMATION process = {};

        SetEnvironmentVariableW (crashVariable, juce::String ((int) index).toWideCharPointer());
        auto started = CreateProcessW (own, const_cast<LPWSTR> (commandLine.toWideCharPointer()), nullptr, nullptr,
                                       FALSE, 0, nullptr, nullptr, &startup, &process);
        SetEnvironmentVariableW (crashVariable, nullptr);

        if (! started)
            return (DWORD) -1;

        // The bound only keeps a copy that hangs from hanging the run (it then reports STILL_ACTIVE).
        WaitForSingleObject (process.hProcess, 60000);
        DWORD exitCode = 0;
        GetExitCodeProcess (process.hProcess, &exitCode);
        TerminateProcess (process.hProcess, 1);
        CloseHandle (process.hThread);
        CloseHandle (process.hProcess);
        return exitCode;
    }
}

void crashIfAsked()
{
    WCHAR value[16] = {};

    if (GetEnvironmentVariableW (crashVariable, value, 16) == 0)
        return;

    installCrashLog();
    faults().at ((size_t) juce::String (value).getIntValue()).make();
}

}   // namespace ZovAudio::Checks

TEST (Win32CrashLog, AFaultOnAnyThreadEndsTheProcessWithItsCodeAndWritesModuleAndOffsetOfEachFrame)
{
    using namespace ZovAudio::Checks;
    auto log = ZovAudio::getCrashLogFile();

    for (size_t i = 0; i < faults().size(); ++i)
    {
        auto& fault = faults()[i];
        log.deleteFile();

        auto exitCode = runCrashingCopy (i);
        EXPECT_EQ (exitCode, fault.exitCode) << fault.name << (exitCode == STILL_ACTIVE ? ": the copy hangs" : "");

        ASSERT_TRUE (log.existsAsFile()) << fault.name << ": " << log.getFullPathName();
        EXPECT_EQ (log.getFileName(), "Installer Crash.log");

        auto text = log.loadFileAsString();
        juce::StringArray frames;
        frames.addTokens (text, "\r\n", {});
        frames.removeEmptyStrings();

        int framesInThisProgram = 0;

        for (auto& frame : frames)
        {
            // "3: platform checks.exe + 0x1a2b3", or "4: 0x7f001234" outside every module
            EXPECT_TRUE (frame.matchesWildcard ("*: *.* + 0x*", true) || frame.matchesWildcard ("*: 0x*", true)) << fault.name << ": " << frame;

            if (frame.containsIgnoreCase ("checks.exe + 0x"))
                ++framesInThisProgram;
        }

        EXPECT_GE (framesInThisProgram, 2) << fault.name << "\n"
                                           << text;
        EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n')) << fault.name << ": line ends are CR LF";

        if (! fault.crashSiteListed)
            continue;

        // The copy is this very file, so the crashing function sits at the same offset here.
        auto crashSite = (juce::int64) ((const char*) &writeThrough - (const char*) GetModuleHandleW (nullptr));
        bool crashSiteListed = false;

        for (auto& frame : frames)
        {
            if (! frame.containsIgnoreCase ("checks.exe + 0x"))
                continue;

            auto offset = frame.fromLastOccurrenceOf ("+ 0x", false, false).getHexValue64();
            crashSiteListed = crashSiteListed || (offset >= crashSite && offset < crashSite + 16);
        }

        EXPECT_TRUE (crashSiteListed) << fault.name << ": no frame at the crashing function (+0x"
                                      << juce::String::toHexString (crashSite) << ")\n"
                                      << text;
    }
}
