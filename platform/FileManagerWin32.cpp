// Win32: Explorer, started as Windows starts a program (CreateProcessW), with its own quoting:
// /select takes the item after a comma, quoted as a whole.
#include "FileManager.h"

#include <windows.h>

#include <vector>

namespace ZovAudio::FileManager
{

juce::String commandFor (const juce::String& folder, const juce::String& item)
{
    return item.isNotEmpty() ? "explorer.exe /select,\"" + item + "\"" : "explorer.exe \"" + folder + "\"";
}

bool start (const juce::String& commandLine)
{
    // CreateProcessW may write into the command line it is given.
    auto wide = commandLine.toWideCharPointer();
    std::vector<wchar_t> line (wide, wide + wcslen (wide) + 1);

    STARTUPINFOW startup {};
    startup.cb = sizeof (startup);
    PROCESS_INFORMATION process {};

    if (! CreateProcessW (nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;

    CloseHandle (process.hThread);
    CloseHandle (process.hProcess);
    return true;
}

}   // namespace ZovAudio::FileManager
