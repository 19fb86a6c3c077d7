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
