// What the platform layer tells of the machine and how it shows the user a folder, against the
// real system (Wine in CI): Explorer started by its full path, and the VST3 folders.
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

// The full path of a process, as the system started it.
juce::String imageOf (DWORD processId)
{
    juce::String path;

    if (auto process = OpenProcess (PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId))
    {
        WCHAR name[MAX_PATH + 1] = {};
        DWORD length = MAX_PATH + 1;

        if (QueryFullProcessImageNameW (process, 0, name, &length))
            path = juce::String (name);

        CloseHandle (process);
    }

    return path;
}

juce::String windowsFolder()
{
    WCHAR path[MAX_PATH + 1] = {};
    GetSystemWindowsDirectoryW (path, MAX_PATH + 1);
    return juce::String (path).trimCharactersAtEnd ("\\");
}

juce::File ownFolder() { return juce::File (win32().getOwnExecutablePath()).getParentDirectory(); }

// explorer.exe planted by platform_checks_wine.sh beside this program, and a copy of it in a
// folder made the current one while it lives; each writes "<its path>.ran" when started.
struct PlantedExplorers
{
    PlantedExplorers()
    {
        WCHAR previous[MAX_PATH + 1] = {};
        GetCurrentDirectoryW (MAX_PATH + 1, previous);
        before = juce::String (previous);
        current.createDirectory();
        besideTheProgram.copyFileTo (inTheCurrentFolder);
        SetCurrentDirectoryW (current.getFullPathName().toWideCharPointer());
    }

    // The folder a bare name is looked for in second is another check's business: put back.
    ~PlantedExplorers() { SetCurrentDirectoryW (before.toWideCharPointer()); }

    juce::Array<juce::File> files() const { return { besideTheProgram, inTheCurrentFolder }; }

    static bool ran (const juce::File& planted) { return planted.getSiblingFile (planted.getFileName() + ".ran").exists(); }

    const juce::File besideTheProgram = ownFolder().getChildFile ("explorer.exe");
    const juce::File current = ownFolder().getChildFile ("Current Folder");
    const juce::File inTheCurrentFolder = current.getChildFile ("explorer.exe");
    juce::String before;
};
}

// "Open folder" on the result page: Explorer by its full path in the Windows folder, with the
// item, and never one planted beside the installer or in its current folder, which a bare name
// would find first. Explorer then shows a window of its own. (On Windows itself the explorer.exe
// started hands the folder to the running shell and ends: this check is Wine's.)
TEST (Win32Machine, OpenFolderStartsExplorerByItsFullPathOnTheItem)
{
    const PlantedExplorers planted;

    for (auto& file : planted.files())
        ASSERT_TRUE (file.existsAsFile()) << "planted: " << file.getFullPathName();

    auto folder = juce::File (win32().getOwnExecutablePath()).getSiblingFile (juce::CharPointer_UTF8 ("Opened Folder \xc3\xa9"));
    auto item = folder.getChildFile ("Quorvex Light.vst3");
    ASSERT_TRUE (folder.createDirectory().wasOk());
    ASSERT_TRUE (item.replaceWithText ("plug-in"));

    const auto explorer = windowsFolder() + "\\explorer.exe";
    const auto command = win32().fileManagerCommand (folder.getFullPathName(), item.getFullPathName());
    EXPECT_EQ (command, "\"" + explorer + "\" /select,\"" + item.getFullPathName() + "\"");
    EXPECT_EQ (win32().fileManagerCommand (folder.getFullPathName(), {}), "\"" + explorer + "\" \"" + folder.getFullPathName() + "\"");
    std::cout << "started: " << command << std::endl;

    ASSERT_TRUE (explorersStartedHere().empty());
    ASSERT_TRUE (win32().startProgram (command));

    std::vector<DWORD> started;

    for (int i = 0; i < 100 && started.empty(); ++i, Sleep (50))
        started = explorersStartedHere();

    ASSERT_EQ (started.size(), 1u) << "one explorer.exe, started by this process";
    // Wine names its built-in Explorer as the one in system32, whichever of the two was started.
    const auto image = imageOf (started[0]);
    EXPECT_TRUE (image.equalsIgnoreCase (explorer) || image.equalsIgnoreCase (windowsFolder() + "\\system32\\explorer.exe")) << image;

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

    for (auto& file : planted.files())
        EXPECT_FALSE (PlantedExplorers::ran (file)) << "the planted one ran: " << file.getFullPathName();
}

// A program not named by its full path on a drive is refused before anything is looked for: a
// bare name would be found in the installer's own folder or the current one first.
TEST (Win32Machine, AProgramWithoutItsFullPathIsNotStarted)
{
    const PlantedExplorers planted;
    const char* const refused[] = {
        "explorer.exe",
        "explorer.exe /select,\"C:\\windows\"",
        "\"explorer.exe\" /select,\"C:\\windows\"",
        "\"C:explorer.exe\"",
        "\"\\windows\\explorer.exe\"",
        "\"\\\\localhost\\C$\\windows\\explorer.exe\"",
        "",
        "no-such-program-anywhere.exe",
    };

    for (auto* command : refused)
        EXPECT_FALSE (win32().startProgram (command)) << command;

    EXPECT_FALSE (win32().startProgram ("\"C:\\no such folder\\program.exe\"")) << "a start the system refuses is false";
    EXPECT_TRUE (explorersStartedHere().empty());

    for (auto& file : planted.files())
        EXPECT_FALSE (PlantedExplorers::ran (file)) << "the planted one ran: " << file.getFullPathName();

    // What the refusal prevents: the system finds a bare name beside the program first.
    WCHAR bare[] = L"explorer.exe";
    STARTUPINFOW startup {};
    startup.cb = sizeof (startup);
    PROCESS_INFORMATION process {};
    ASSERT_TRUE (CreateProcessW (nullptr, bare, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    WaitForSingleObject (process.hProcess, 10000);
    CloseHandle (process.hThread);
    CloseHandle (process.hProcess);
    const auto marker = planted.besideTheProgram.getSiblingFile ("explorer.exe.ran");
    EXPECT_TRUE (marker.existsAsFile()) << "a bare explorer.exe started the planted one";
    marker.deleteFile();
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
