// Win32: the VST3 folders of the VST 3 SDK's rules, %CommonProgramFiles%\VST3 for the machine
// and %LOCALAPPDATA%\Programs\Common\VST3 for the user; the machine's architecture as
// IsWow64Process2 tells it, which sees through x64 emulation on ARM64 (GetNativeSystemInfo does not).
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

namespace ZovAudio::Machine
{

namespace
{
    juce::String nameOfImageMachine (USHORT machine)
    {
        switch (machine)
        {
            case IMAGE_FILE_MACHINE_AMD64: return "x64";
            case IMAGE_FILE_MACHINE_ARM64: return "arm64";
            case IMAGE_FILE_MACHINE_I386: return "x86";
            default: return "unknown";
        }
    }

    juce::String nameOfProcessorArchitecture (WORD architecture)
    {
        switch (architecture)
        {
            case PROCESSOR_ARCHITECTURE_AMD64: return "x64";
            case PROCESSOR_ARCHITECTURE_ARM64: return "arm64";
            case PROCESSOR_ARCHITECTURE_INTEL: return "x86";
            default: return "unknown";
        }
    }
}

std::optional<juce::String> nativeMachineFromIsWow64Process2()
{
    // Windows 10 1709 and later. Loaded by name: older systems, and Wine's of some versions, have
    // none, and a static import would keep the installer from starting there.
    using IsWow64Process2 = BOOL (WINAPI*) (HANDLE, USHORT*, USHORT*);
    auto function = reinterpret_cast<IsWow64Process2> (
        reinterpret_cast<void*> (GetProcAddress (GetModuleHandleW (L"kernel32.dll"), "IsWow64Process2")));

    USHORT process = 0, native = 0;

    if (function == nullptr || ! function (GetCurrentProcess(), &process, &native))
        return std::nullopt;

    return nameOfImageMachine (native);
}

juce::String nativeMachine()
{
    if (auto machine = nativeMachineFromIsWow64Process2())
        return *machine;

    // Without it: an x64 program emulated on ARM64 is told x64 here, which is the best left.
    SYSTEM_INFO info {};
    GetNativeSystemInfo (&info);
    return nameOfProcessorArchitecture (info.wProcessorArchitecture);
}

}   // namespace ZovAudio::Machine
