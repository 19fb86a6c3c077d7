// Win32: the VST3 folders of the VST 3 SDK's rules, %CommonProgramFiles%\VST3 for the machine
// and %LOCALAPPDATA%\Programs\Common\VST3 for the user.
#include "Machine.h"

#include <windows.h>
#include <shlobj.h>

namespace ZovAudio::Machine
{

namespace
{
    juce::String specialFolder (int csidl)
    {
        WCHAR buffer[MAX_PATH + 256] = {};
        return SHGetSpecialFolderPathW (nullptr, buffer, csidl, FALSE) ? juce::String (buffer) : juce::String();
    }
}

juce::StringArray vst3FoldersHostsScan()
{
    juce::StringArray folders;

    if (auto common = specialFolder (CSIDL_PROGRAM_FILES_COMMON); common.isNotEmpty())
        folders.add (common + "\\VST3");

    if (auto local = specialFolder (CSIDL_LOCAL_APPDATA); local.isNotEmpty())
        folders.add (local + "\\Programs\\Common\\VST3");

    return folders;
}

}   // namespace ZovAudio::Machine
