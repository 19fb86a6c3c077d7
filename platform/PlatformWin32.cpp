// The real Win32 side of the platform seam.
#include "Platform.h"

#if JUCE_WINDOWS

#include <windows.h>
#include <shlobj.h>
#include <shellapi.h>

namespace ZovAudio
{

namespace
{
    bool openMachineKey (const juce::String& keyPath, HKEY& key)
    {
        key = nullptr;
        auto result = RegOpenKeyExA (HKEY_LOCAL_MACHINE, keyPath.toRawUTF8(), 0, KEY_ALL_ACCESS, &key);
        return result == ERROR_SUCCESS && key != nullptr;
    }
}

class Win32Platform final : public Platform
{
public:
    juce::String getSpecialFolderPath (SpecialFolder folder) override
    {
        WCHAR buffer[MAX_PATH + 256] = {};
        auto csidl = folder == SpecialFolder::roamingAppData ? CSIDL_APPDATA : CSIDL_COMMON_APPDATA;

        if (SHGetSpecialFolderPathW (nullptr, buffer, csidl, FALSE))
            return juce::String (buffer);

        return {};
    }

    bool isRunningAsAdmin() override
    {
        SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
        PSID administrators = nullptr;
        BOOL isMember = FALSE;

        bool ok = AllocateAndInitializeSid (&ntAuthority, 2, SECURITY_BUILTIN_DOMAIN_RID,
                                            DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0, &administrators);

        if (ok)
            ok = CheckTokenMembership (nullptr, administrators, &isMember) != FALSE;

        if (administrators != nullptr)
            FreeSid (administrators);

        return ok && isMember != FALSE;
    }

    juce::String getOwnExecutablePath() override
    {
        char buffer[MAX_PATH] = {};

        if (GetModuleFileNameA (nullptr, buffer, MAX_PATH) == 0)
            return {};

        return juce::String (juce::CharPointer_UTF8 (buffer));
    }

    LaunchResult launchElevated (const juce::String& executablePath) override
    {
        SHELLEXECUTEINFOA info = {};
        info.cbSize = sizeof (info);
        info.fMask = 0;
        info.hwnd = nullptr;
        info.lpVerb = "runas";
        info.lpFile = executablePath.toRawUTF8();
        info.lpParameters = nullptr;
        info.lpDirectory = nullptr;
        info.nShow = SW_SHOWNORMAL;

        if (ShellExecuteExA (&info))
            return LaunchResult::started;

        return GetLastError() == ERROR_CANCELLED ? LaunchResult::cancelled : LaunchResult::failed;
    }

    juce::File fileForPath (const juce::String& path) override
    {
        if (juce::File::isAbsolutePath (path))
            return juce::File (path);

        return juce::File::getCurrentWorkingDirectory().getChildFile (path);
    }

    juce::String nativePathOf (const juce::File& file) override
    {
        return file.getFullPathName();
    }

    bool createMachineKey (const juce::String& keyPath) override
    {
        HKEY key = nullptr;
        auto result = RegCreateKeyExA (HKEY_LOCAL_MACHINE, keyPath.toRawUTF8(), 0, nullptr,
                                       REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr);
        if (result != ERROR_SUCCESS)
            return false;

        RegCloseKey (key);
        return true;
    }

    bool setMachineString (const juce::String& keyPath, const juce::String& name, const juce::String& value) override
    {
        HKEY key;

        if (! openMachineKey (keyPath, key))
            return false;

        auto bytes = value.toRawUTF8();
        RegSetValueExA (key, name.toRawUTF8(), 0, REG_SZ, reinterpret_cast<const BYTE*> (bytes),
                        (DWORD) (value.getNumBytesAsUTF8() + 1));
        RegCloseKey (key);
        return true;
    }

    bool setMachineDword (const juce::String& keyPath, const juce::String& name, juce::uint32 value) override
    {
        HKEY key;

        if (! openMachineKey (keyPath, key))
            return false;

        DWORD data = value;
        RegSetValueExA (key, name.toRawUTF8(), 0, REG_DWORD, reinterpret_cast<const BYTE*> (&data), sizeof (data));
        RegCloseKey (key);
        return true;
    }

    void setHiddenAndReadOnly (const juce::File& file) override
    {
        SetFileAttributesA (file.getFullPathName().toRawUTF8(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
    }

    juce::String getStackBacktrace() override
    {
        auto symbolised = juce::SystemStats::getStackBacktrace();

        if (symbolised.trim().isNotEmpty())
            return symbolised;

        // Without debug symbols the system names no function: list module and offset of each
        // frame instead, which addr2line turns into source lines for the matching build.
        void* frames[64] = {};
        auto count = CaptureStackBackTrace (0, 64, frames, nullptr);
        juce::String result;

        for (USHORT i = 0; i < count; ++i)
        {
            HMODULE module = nullptr;
            WCHAR name[MAX_PATH] = {};

            if (GetModuleHandleExW (GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                    (LPCWSTR) frames[i], &module) && module != nullptr)
                GetModuleFileNameW (module, name, MAX_PATH);

            auto offset = (juce::uint64) ((const char*) frames[i] - (const char*) module);
            result << (int) i << ": " << juce::File (juce::String (name)).getFileName()
                   << " + 0x" << juce::String::toHexString ((juce::int64) offset) << "\n";
        }

        return result;
    }
};

Platform& Platform::native()
{
    static Win32Platform platform;
    return platform;
}

} // namespace ZovAudio

#endif
