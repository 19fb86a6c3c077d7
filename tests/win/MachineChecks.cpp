// What the platform layer tells of the machine and how it shows the user a folder, against the
// real system (Wine in CI): Explorer started as Windows starts a program, and the VST3 folders.
#include <gtest/gtest.h>

#include "platform/Machine.h"
#include "platform/Platform.h"

#include <windows.h>
#include <tlhelp32.h>

using namespace ZovAudio;

namespace
{
Platform& win32() { return Platform::native(); }

// The explorer.exe processes this one started, by id.
std::vector<DWORD> explorersStartedHere()
{
    std::vector<DWORD> found;
    auto snapshot = CreateToolhelp32Snapshot (TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry {};
    entry.dwSize = sizeof (entry);

    for (BOOL more = Process32FirstW (snapshot, &entry); more; more = Process32NextW (snapshot, &entry))
        if (entry.th32ParentProcessID == GetCurrentProcessId() && lstrcmpiW (entry.szExeFile, L"explorer.exe") == 0)
            found.push_back (entry.th32ProcessID);

    CloseHandle (snapshot);
    return found;
}

struct WindowsOf
{
    DWORD process;
    juce::StringArray titles;
};

BOOL CALLBACK addTitle (HWND window, LPARAM context)
{
    auto& windows = *reinterpret_cast<WindowsOf*> (context);
    DWORD owner = 0;
    GetWindowThreadProcessId (window, &owner);
    WCHAR title[512] = {};

    if (owner == windows.process && GetWindowTextW (window, title, 512) > 0)
        windows.titles.add (juce::String (title));

    return TRUE;
}
}

// "Open folder" on the result page: the command line names Explorer and the item, and the system
// starts it; Explorer then shows a window of its own. (On Windows itself the explorer.exe started
// hands the folder to the running shell and ends: this check is Wine's.)
TEST (Win32Machine, OpenFolderStartsExplorerOnTheItem)
{
    auto folder = juce::File (win32().getOwnExecutablePath()).getSiblingFile (juce::CharPointer_UTF8 ("Opened Folder \xc3\xa9"));
    auto item = folder.getChildFile ("Quorvex Light.vst3");
    ASSERT_TRUE (folder.createDirectory().wasOk());
    ASSERT_TRUE (item.replaceWithText ("plug-in"));

    const auto command = win32().fileManagerCommand (folder.getFullPathName(), item.getFullPathName());
    EXPECT_EQ (command, "explorer.exe /select,\"" + item.getFullPathName() + "\"");
    EXPECT_EQ (win32().fileManagerCommand (folder.getFullPathName(), {}), "explorer.exe \"" + folder.getFullPathName() + "\"");
    std::cout << "started: " << command << std::endl;

    ASSERT_TRUE (explorersStartedHere().empty());
    ASSERT_TRUE (win32().startProgram (command));

    std::vector<DWORD> started;

    for (int i = 0; i < 100 && started.empty(); ++i, Sleep (50))
        started = explorersStartedHere();

    ASSERT_EQ (started.size(), 1u) << "one explorer.exe, started by this process";

    WindowsOf windows { started[0], {} };

    for (int i = 0; i < 100 && windows.titles.isEmpty(); ++i, Sleep (50))
        EnumWindows (addTitle, reinterpret_cast<LPARAM> (&windows));

    std::cout << "Explorer's windows: " << windows.titles.joinIntoString (" | ") << std::endl;
    EXPECT_TRUE (windows.titles.contains ("Wine Explorer")) << "Explorer showed its window";

    // Only the one this check started ends here.
    if (auto process = OpenProcess (PROCESS_TERMINATE, FALSE, started[0]))
    {
        TerminateProcess (process, 0);
        CloseHandle (process);
    }

    EXPECT_FALSE (win32().startProgram ("no-such-program-anywhere.exe")) << "a start the system refuses is false";
}

TEST (Win32Machine, Vst3FoldersAreTheMachinesAndTheUsers)
{
    auto folders = win32().vst3FoldersHostsScan();
    ASSERT_EQ (folders.size(), 2);
    EXPECT_TRUE (folders[0].equalsIgnoreCase ("C:\\Program Files\\Common Files\\VST3")) << folders[0];
    EXPECT_TRUE (folders[1].endsWithIgnoreCase ("\\AppData\\Local\\Programs\\Common\\VST3")) << folders[1];
}

// Wine runs x64 programs on x64 machines only. Whether its kernel32 has IsWow64Process2 depends on
// the version; with it, its native machine is x64, and without it the fallback says x64.
TEST (Win32Machine, TheNativeMachineUnderWineIsX64)
{
    const auto fromIsWow64Process2 = Machine::nativeMachineFromIsWow64Process2();
    std::cout << "IsWow64Process2: " << (fromIsWow64Process2.has_value() ? *fromIsWow64Process2 : juce::String ("not there")) << std::endl;

    if (fromIsWow64Process2.has_value())
        EXPECT_EQ (*fromIsWow64Process2, "x64");

    EXPECT_EQ (win32().nativeMachine(), "x64");
}
