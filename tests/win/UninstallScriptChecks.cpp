// The uninstaller script run for real by the system's command interpreter (Wine's in CI), as a
// deployment tool runs the quiet uninstall string.
#include <gtest/gtest.h>

#include "engine/UninstallScript.h"
#include "platform/Platform.h"

#include <windows.h>

#include <vector>

using namespace ZovAudio;

namespace
{
juce::File ownFolder() { return juce::File (Platform::native().getOwnExecutablePath()).getParentDirectory(); }

// The form of a path that no length limit applies to.
std::wstring longForm (const juce::String& path) { return (L"\\\\?\\" + path).toWideCharPointer(); }

bool exists (const juce::String& path) { return GetFileAttributesW (longForm (path).c_str()) != INVALID_FILE_ATTRIBUTES; }

/** Runs `commandLine` with its output going into `output`; its exit code, or -1 when it did not
    end within two minutes. */
int run (const juce::String& commandLine, const juce::File& output)
{
    SECURITY_ATTRIBUTES inherited { sizeof (SECURITY_ATTRIBUTES), nullptr, TRUE };
    auto out = CreateFileW (output.getFullPathName().toWideCharPointer(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                            CREATE_ALWAYS, 0, nullptr);
    auto in = CreateFileW (L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0, nullptr);

    STARTUPINFOW startup {};
    startup.cb = sizeof (startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = out;
    PROCESS_INFORMATION started {};
    std::vector<WCHAR> line (commandLine.toWideCharPointer(), commandLine.toWideCharPointer() + commandLine.length() + 1);
    int code = -1;

    if (CreateProcessW (nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &started))
    {
        DWORD exitCode = 0;

        if (WaitForSingleObject (started.hProcess, 120000) == WAIT_OBJECT_0 && GetExitCodeProcess (started.hProcess, &exitCode))
            code = (int) exitCode;
        else
            TerminateProcess (started.hProcess, 1);

        CloseHandle (started.hProcess);
        CloseHandle (started.hThread);
    }

    CloseHandle (out);
    CloseHandle (in);
    return code;
}
}

// Beyond MAX_PATH a file reaches del in its "\\?\" form. One that cannot be removed (here: this
// program holds it open) is named, the entry, the record and the script stay, and the quiet
// uninstall ends with 1, as for a file with a short path, which goes.
TEST (UninstallScript, AFileBeyondMaxPathThatCannotBeRemovedIsNamedAndTheUninstallEndsWithOne)
{
    auto folder = ownFolder().getChildFile ("uninstall").getFullPathName();
    auto deep = folder;

    for (int i = 1; deep.length() < 300; ++i)
        deep << "\\Folder number " << i;

    for (auto at = deep.indexOfChar (folder.length() - 1, '\\'); at >= 0; at = deep.indexOfChar (at + 1, '\\'))
        CreateDirectoryW (longForm (deep.substring (0, at)).c_str(), nullptr);

    ASSERT_TRUE (CreateDirectoryW (longForm (deep).c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);

    auto held = deep + "\\Quorvex Test.vst3";
    auto shortFile = folder + "\\Quorvex Test Short.vst3";
    ASSERT_GT (held.length(), 260);

    for (auto& path : { held, shortFile })
        CloseHandle (CreateFileW (longForm (path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));

    auto holding = CreateFileW (longForm (held).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE (holding, INVALID_HANDLE_VALUE);

    const juce::String key ("SOFTWARE\\Zov Audio Checks\\Uninstall entry");
    ASSERT_TRUE (Platform::native().createRegistryKey (Platform::Hive::machine, key));

    UninstallScriptContents contents;
    contents.applicationName = "Quorvex Test";
    contents.files = { held, shortFile };
    contents.registryKey = key;
    contents.scriptPath = folder + "\\Uninstall Quorvex Test.bat";
    contents.recordPath = folder + "\\Uninstall Quorvex Test - installed files.txt";
    ASSERT_TRUE (juce::File (contents.recordPath).replaceWithText ("the record"));
    ASSERT_TRUE (writeUninstallScriptFile (juce::File (contents.scriptPath), contents));

    // As QuietUninstallString has it.
    WCHAR system[MAX_PATH] = {};
    GetSystemDirectoryW (system, MAX_PATH);
    auto output = ownFolder().getChildFile ("uninstall output.txt");
    auto code = run ("\"" + juce::String (system) + "\\cmd.exe\" /D /C \"\"" + contents.scriptPath + "\" --headless\"", output);
    auto said = output.loadFileAsString();

    EXPECT_EQ (code, 1) << said;
    EXPECT_TRUE (said.contains ("Could not remove \"\\\\?\\" + held + "\"")) << said;
    EXPECT_TRUE (said.contains ("Uninstallation is not complete")) << said;
    EXPECT_TRUE (exists (held));
    EXPECT_FALSE (exists (shortFile)) << said;
    EXPECT_TRUE (exists (contents.scriptPath) && exists (contents.recordPath));

    HKEY entry = nullptr;
    EXPECT_EQ (RegOpenKeyExW (HKEY_LOCAL_MACHINE, key.toWideCharPointer(), 0, KEY_READ, &entry), ERROR_SUCCESS) << "the entry stays";
    RegCloseKey (entry);

    CloseHandle (holding);
    DeleteFileW (longForm (held).c_str());

    for (auto path = deep; path.length() > folder.length(); path = path.upToLastOccurrenceOf ("\\", false, false))
        RemoveDirectoryW (longForm (path).c_str());

    RegDeleteTreeW (HKEY_LOCAL_MACHINE, L"SOFTWARE\\Zov Audio Checks");
    juce::File (folder).deleteRecursively();
    output.deleteFile();
}

// A file whose size is no longer the one written (a user's edited preset) stays and is named; one
// still as written goes, and so does one the record knows no size of (an earlier release's). The
// uninstall is complete all the same: the entry, the record and the script go, and it ends with 0.
// The script is started from a folder users write (as from Downloads), which is first on PATH too:
// every program it runs is named by its full path, so what lies there is never started.
TEST (UninstallScript, AFileChangedSinceInstallStaysAndOneAsWrittenGoes)
{
    auto folder = ownFolder().getChildFile ("uninstall sizes");
    ASSERT_TRUE (folder.createDirectory());
    auto unchanged = folder.getChildFile ("Quorvex Test.vst3"), changed = folder.getChildFile ("Warm.vstpreset"),
         unsized = folder.getChildFile ("Old release.txt");
    ASSERT_TRUE (unchanged.replaceWithText ("vst3 1.0.0") && changed.replaceWithText ("warm 1.0.0, edited by the user")
                 && unsized.replaceWithText ("old"));

    // Programs of the script's names in the folder it is started from.
    auto downloads = ownFolder().getChildFile ("downloads");
    ASSERT_TRUE (downloads.createDirectory());
    auto planted = downloads.getChildFile ("planted ran.txt");

    for (auto* name : { "reg.bat", "taskkill.bat", "net.bat", "powershell.bat", "wmic.bat", "timeout.bat" })
        ASSERT_TRUE (downloads.getChildFile (name).replaceWithText ("@echo planted > \"" + planted.getFullPathName() + "\"\r\n"));

    const juce::String key ("SOFTWARE\\Zov Audio Checks\\Sizes entry");
    ASSERT_TRUE (Platform::native().createRegistryKey (Platform::Hive::machine, key));

    UninstallScriptContents contents;
    contents.applicationName = "Quorvex Test";
    contents.files = { unchanged.getFullPathName(), changed.getFullPathName(), unsized.getFullPathName() };
    contents.fileSizes = { 10, 10, -1 };
    contents.folders = { folder.getFullPathName() };
    contents.registryKey = key;
    contents.scriptPath = folder.getChildFile ("Uninstall Quorvex Test.bat").getFullPathName();
    contents.recordPath = folder.getChildFile ("Uninstall Quorvex Test - installed files.txt").getFullPathName();
    ASSERT_TRUE (juce::File (contents.recordPath).replaceWithText ("the record"));
    ASSERT_TRUE (writeUninstallScriptFile (juce::File (contents.scriptPath), contents));

    WCHAR system[MAX_PATH] = {};
    GetSystemDirectoryW (system, MAX_PATH);
    auto output = ownFolder().getChildFile ("uninstall sizes output.txt");
    auto previous = juce::File::getCurrentWorkingDirectory();
    auto path = juce::SystemStats::getEnvironmentVariable ("PATH", {});
    ASSERT_TRUE (downloads.setAsCurrentWorkingDirectory());
    SetEnvironmentVariableW (L"PATH", (downloads.getFullPathName() + ";" + path).toWideCharPointer());   // and first on PATH
    auto code = run ("\"" + juce::String (system) + "\\cmd.exe\" /D /C \"\"" + contents.scriptPath + "\" --headless\"", output);
    SetEnvironmentVariableW (L"PATH", path.toWideCharPointer());
    previous.setAsCurrentWorkingDirectory();
    auto said = output.loadFileAsString();

    EXPECT_EQ (code, 0) << said;
    EXPECT_FALSE (unchanged.exists()) << said;
    EXPECT_FALSE (unsized.exists()) << said;
    EXPECT_EQ (changed.loadFileAsString(), "warm 1.0.0, edited by the user");
    EXPECT_TRUE (said.contains ("Kept \"" + changed.getFullPathName() + "\": it changed since the installer wrote it.")) << said;
    EXPECT_FALSE (said.contains ("Could not remove")) << said;
    EXPECT_TRUE (said.contains ("Uninstallation finished.")) << said;
    EXPECT_FALSE (exists (contents.scriptPath) || exists (contents.recordPath)) << said;
    EXPECT_TRUE (folder.isDirectory()) << "it holds the user's preset";
    EXPECT_FALSE (planted.exists()) << said;

    HKEY entry = nullptr;
    EXPECT_NE (RegOpenKeyExW (HKEY_LOCAL_MACHINE, key.toWideCharPointer(), 0, KEY_READ, &entry), ERROR_SUCCESS) << "the entry goes";
    RegCloseKey (entry);

    RegDeleteTreeW (HKEY_LOCAL_MACHINE, L"SOFTWARE\\Zov Audio Checks");
    folder.deleteRecursively();
    downloads.deleteRecursively();
    output.deleteFile();
}
