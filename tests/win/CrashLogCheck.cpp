// The installer's crash log for real: a copy of this program installs the same handler the
// installer installs, crashes, and the log must name module and offset of each frame.
#include <gtest/gtest.h>

#include "CrashLogCheck.h"
#include "app/CrashLog.h"

#include <windows.h>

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

    // Runs this program again with the crash request and waits for it to end.
    DWORD runCrashingCopy()
    {
        WCHAR own[32768] = {};
        GetModuleFileNameW (nullptr, own, 32768);
        juce::String commandLine = "\"" + juce::String (own) + "\"";

        STARTUPINFOW startup = {};
        startup.cb = sizeof (startup);
        PROCESS_INFORMATION process = {};

        SetEnvironmentVariableW (crashVariable, L"1");
        auto started = CreateProcessW (own, const_cast<LPWSTR> (commandLine.toWideCharPointer()), nullptr, nullptr,
                                       FALSE, 0, nullptr, nullptr, &startup, &process);
        SetEnvironmentVariableW (crashVariable, nullptr);

        if (! started)
            return (DWORD) -1;

        // The bound only keeps a copy that hangs from hanging the run.
        WaitForSingleObject (process.hProcess, 60000);
        DWORD exitCode = 0;
        GetExitCodeProcess (process.hProcess, &exitCode);
        CloseHandle (process.hThread);
        CloseHandle (process.hProcess);
        return exitCode;
    }
}

void crashIfAsked()
{
    if (GetEnvironmentVariableW (crashVariable, nullptr, 0) == 0)
        return;

    juce::SystemStats::setApplicationCrashHandler (writeCrashLog);
    writeThrough (nowhere);
}

} // namespace ZovAudio::Checks

TEST (Win32CrashLog, ACrashWritesModuleAndOffsetOfEachFrame)
{
    auto log = ZovAudio::getCrashLogFile();
    log.deleteFile();

    auto exitCode = ZovAudio::Checks::runCrashingCopy();
    EXPECT_EQ (exitCode, (DWORD) EXCEPTION_ACCESS_VIOLATION);

    ASSERT_TRUE (log.existsAsFile()) << log.getFullPathName();
    EXPECT_EQ (log.getFileName(), "Installer Crash.log");

    auto text = log.loadFileAsString();
    juce::StringArray frames;
    frames.addTokens (text, "\r\n", {});
    frames.removeEmptyStrings();

    int framesInThisProgram = 0;

    for (auto& frame : frames)
    {
        // "3: platform checks.exe + 0x1a2b3", or "4: 0x7f001234" outside every module
        EXPECT_TRUE (frame.matchesWildcard ("*: *.* + 0x*", true) || frame.matchesWildcard ("*: 0x*", true)) << frame;

        if (frame.containsIgnoreCase ("checks.exe + 0x"))
            ++framesInThisProgram;
    }

    EXPECT_GE (framesInThisProgram, 2) << text;

    // The copy is this very file, so the crashing function sits at the same offset here.
    auto crashSite = (juce::int64) ((const char*) &ZovAudio::Checks::writeThrough - (const char*) GetModuleHandleW (nullptr));
    bool crashSiteListed = false;

    for (auto& frame : frames)
    {
        if (! frame.containsIgnoreCase ("checks.exe + 0x"))
            continue;

        auto offset = frame.fromLastOccurrenceOf ("+ 0x", false, false).getHexValue64();
        crashSiteListed = crashSiteListed || (offset >= crashSite && offset < crashSite + 16);
    }

    EXPECT_TRUE (crashSiteListed) << "no frame at the crashing function (+0x" << juce::String::toHexString (crashSite) << ")\n" << text;
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n')) << "line ends are CR LF";
}
