// Win32: Explorer by its full path in the Windows folder, with its own quoting: /select takes the
// item after a comma, quoted as a whole. A bare "explorer.exe" would be looked for in the
// installer's own folder (Downloads, where every program of the user writes) and in the current
// folder before the system's, and the result page after a machine install belongs to the copy
// with rights. Not SHOpenFolderAndSelectItems: Wine's opens the folder by starting an
// "explorer.exe" searched for in the same order.
#include "FileManager.h"

#include <windows.h>

#include <vector>

namespace ZovAudio::FileManager
{

namespace
{
    // GetSystemWindowsDirectoryW, not GetWindowsDirectoryW: on a terminal server the latter may
    // name a private folder of the user's.
    juce::String windowsFolder()
    {
        WCHAR path[MAX_PATH + 1] = {};
        const auto length = GetSystemWindowsDirectoryW (path, MAX_PATH + 1);
        return length > 0 && length <= MAX_PATH ? juce::String (path) : juce::String();
    }

    // The program a command line starts: its first token, which must be a quoted full path on a
    // drive (C:\...; not C:name, \name or a share).
    juce::String quotedProgramOf (const juce::String& commandLine)
    {
        if (! commandLine.startsWithChar ('"'))
            return {};

        auto program = commandLine.substring (1).upToFirstOccurrenceOf ("\"", false, false);
        const bool onADrive = juce::CharacterFunctions::isLetter (program[0]) && program[1] == ':' && program[2] == '\\';
        return onADrive ? program : juce::String();
    }
}

juce::String commandFor (const juce::String& folder, const juce::String& item)
{
    auto windows = windowsFolder();

    if (windows.isEmpty())
        return {};

    const auto explorer = "\"" + windows.trimCharactersAtEnd ("\\") + "\\explorer.exe\"";
    return item.isNotEmpty() ? explorer + " /select,\"" + item + "\"" : explorer + " \"" + folder + "\"";
}

bool start (const juce::String& commandLine)
{
    // Named by its full path, the program is that file: nothing is searched for.
    const auto program = quotedProgramOf (commandLine);

    if (program.isEmpty())
        return false;

    // CreateProcessW may write into the command line it is given.
    auto wide = commandLine.toWideCharPointer();
    std::vector<wchar_t> line (wide, wide + wcslen (wide) + 1);

    // Started in its own folder: the installer's current folder is nothing of the program's.
    const auto folder = juce::File (program).getParentDirectory().getFullPathName();

    STARTUPINFOW startup {};
    startup.cb = sizeof (startup);
    PROCESS_INFORMATION process {};

    if (! CreateProcessW (program.toWideCharPointer(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          folder.toWideCharPointer(), &startup, &process))
        return false;

    CloseHandle (process.hThread);
    CloseHandle (process.hProcess);
    return true;
}

}   // namespace ZovAudio::FileManager
