// The real Win32 side of the platform seam.

#include "Platform.h"
#include "FolderSecurity.h"
#include "InUse.h"
#include "LongPathsWin32.h"
#include "Volumes.h"

#include <windows.h>
#include <shlobj.h>
#include <shellapi.h>
#include <ntsecapi.h>

#include <cwchar>
#include <utility>
#include <vector>

namespace ZovAudio
{

// Every call here is the wide-character one: paths, key and value names reach the system as
// UTF-16, so an installer in "C:\Users\José\Downloads" works as well as any ASCII path.
namespace
{
    // FOLDERID_UserProgramFilesCommon, spelled here so that no GUID library is needed.
    const GUID userProgramFilesCommonId { 0xbcbd3057, 0xca5c, 0x4622, { 0xb4, 0x2d, 0xbc, 0x56, 0xdb, 0x0a, 0xe5, 0x16 } };

    HKEY rootOf (Platform::Hive hive)
    {
        return hive == Platform::Hive::machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    }

    bool openKey (Platform::Hive hive, const juce::String& keyPath, HKEY& key)
    {
        key = nullptr;
        auto result = RegOpenKeyExW (rootOf (hive), keyPath.toWideCharPointer(), 0, KEY_ALL_ACCESS, &key);
        return result == ERROR_SUCCESS && key != nullptr;
    }

    void setMachineValue (HKEY key, const juce::String& name, DWORD type, const void* data, size_t numBytes)
    {
        RegSetValueExW (key, name.toWideCharPointer(), 0, type, static_cast<const BYTE*> (data), (DWORD) numBytes);
    }

    // The system's own sentence for an error code, in the user's language.
    juce::String systemMessageFor (DWORD code)
    {
        LPWSTR text = nullptr;
        auto length = FormatMessageW (FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, code, 0, reinterpret_cast<LPWSTR> (&text), 0, nullptr);
        juce::String message;

        if (length > 0 && text != nullptr)
            message = juce::String (text, (size_t) length).trim();

        if (text != nullptr)
            LocalFree (text);

        return message.isNotEmpty() ? message : "Windows error " + juce::String ((juce::int64) code);
    }

    // One argument as CommandLineToArgvW and the C runtime read it back: in quotes when it holds
    // a blank or a quote (or is empty), a quote escaped, backslashes doubled only before a quote.
    juce::String quotedArgument (const juce::String& argument)
    {
        if (argument.isNotEmpty() && ! argument.containsAnyOf (" \t\n\v\""))
            return argument;

        juce::String quoted ("\"");
        int backslashes = 0;

        for (auto c : argument)
        {
            if (c == '\\')
            {
                ++backslashes;
                continue;
            }

            quoted << juce::String::repeatedString ("\\", c == '"' ? backslashes * 2 + 1 : backslashes);
            backslashes = 0;
            quoted << juce::String::charToString (c);
        }

        return quoted + juce::String::repeatedString ("\\", backslashes * 2) + "\"";
    }

    // The times and the bytes go through the one handle the file was created with: under Wine
    // every further open of a file costs a round trip to the wine server. No FlushFileBuffers:
    // a write that fails (a full disk) fails in WriteFile already.
    class Win32NewFile final : public Platform::NewFile
    {
    public:
        explicit Win32NewFile (HANDLE h) : handle (h) {}
        ~Win32NewFile() override
        {
            if (handle != INVALID_HANDLE_VALUE)
                CloseHandle (handle);
        }

        juce::Result write (const void* data, size_t size) override
        {
            auto* bytes = static_cast<const char*> (data);

            while (size > 0)
            {
                DWORD written = 0;
                auto piece = (DWORD) juce::jmin (size, (size_t) (1u << 30));

                if (! WriteFile (handle, bytes, piece, &written, nullptr) || written == 0)
                {
                    auto code = GetLastError();
                    return juce::Result::fail (systemMessageFor (code != ERROR_SUCCESS ? code : (DWORD) ERROR_DISK_FULL));
                }

                bytes += written;
                size -= written;
            }

            return juce::Result::ok();
        }

        juce::Result close (juce::Time time) override
        {
            if (auto ms = time.toMilliseconds(); ms > 0)
            {
                // 100 ns steps since 1601, as FILETIME counts.
                ULARGE_INTEGER ticks;
                ticks.QuadPart = (ULONGLONG) (ms * 10000 + 116444736000000000LL);
                FILETIME fileTime { ticks.LowPart, ticks.HighPart };
                SetFileTime (handle, &fileTime, &fileTime, &fileTime);
            }

            auto closed = CloseHandle (std::exchange (handle, INVALID_HANDLE_VALUE));
            return closed ? juce::Result::ok() : juce::Result::fail (systemMessageFor (GetLastError()));
        }

    private:
        HANDLE handle;
    };
}

class Win32Platform final : public Platform
{
public:
    juce::String getSpecialFolderPath (SpecialFolder folder) override
    {
        // Wine 8 answers E_INVALIDARG for this one: the folder Windows gives it is the fallback.
        if (folder == SpecialFolder::userProgramFilesCommon)
        {
            PWSTR known = nullptr;
            juce::String path;

            if (SUCCEEDED (SHGetKnownFolderPath (userProgramFilesCommonId, KF_FLAG_DEFAULT, nullptr, &known)))
                path = juce::String (known);

            CoTaskMemFree (known);
            auto local = getSpecialFolderPath (SpecialFolder::localAppData);
            return path.isNotEmpty() ? path : local.isEmpty() ? juce::String()
                                                              : local + "\\Programs\\Common";
        }

        WCHAR buffer[MAX_PATH + 256] = {};
        auto csidl = folder == SpecialFolder::roamingAppData ? CSIDL_APPDATA
                     : folder == SpecialFolder::localAppData ? CSIDL_LOCAL_APPDATA
                                                             : CSIDL_COMMON_APPDATA;

        if (SHGetSpecialFolderPathW (nullptr, buffer, csidl, FALSE))
            return juce::String (buffer);

        return {};
    }

    juce::String getSystemProgramsFolder() override
    {
        WCHAR path[MAX_PATH + 1] = {};
        const auto length = GetSystemDirectoryW (path, MAX_PATH + 1);
        return length > 0 && length <= MAX_PATH ? juce::String (path) : juce::String();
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
        // Paths may be longer than MAX_PATH (long-path prefixes, deep download folders):
        // grow the buffer until the whole name fits.
        std::vector<WCHAR> buffer (MAX_PATH);

        while (buffer.size() <= 32768)
        {
            auto length = GetModuleFileNameW (nullptr, buffer.data(), (DWORD) buffer.size());

            if (length == 0)
                return {};

            if (length < buffer.size())
                return juce::String (buffer.data(), (size_t) length);

            buffer.resize (buffer.size() * 2);
        }

        return {};
    }

    LaunchOutcome launchElevated (const juce::String& executablePath, const juce::StringArray& arguments) override
    {
        juce::StringArray quoted;

        for (auto& argument : arguments)
            quoted.add (quotedArgument (argument));

        auto parameters = quoted.joinIntoString (" ");

        SHELLEXECUTEINFOW info = {};
        info.cbSize = sizeof (info);
        info.fMask = SEE_MASK_FLAG_NO_UI;   // a failure is shown by the installer itself, with this text
        info.hwnd = nullptr;
        info.lpVerb = L"runas";
        info.lpFile = executablePath.toWideCharPointer();
        info.lpParameters = arguments.isEmpty() ? nullptr : parameters.toWideCharPointer();
        info.lpDirectory = nullptr;
        info.nShow = SW_SHOWNORMAL;

        if (ShellExecuteExW (&info))
            return { LaunchResult::started, {}, 0 };

        auto code = GetLastError();

        if (code == ERROR_CANCELLED)
            return { LaunchResult::cancelled, {}, 0 };

        // Some shell failures set no last error, only the old-style code in hInstApp.
        if (code == ERROR_SUCCESS)
            code = (DWORD) reinterpret_cast<INT_PTR> (info.hInstApp);

        return { LaunchResult::failed, systemMessageFor (code), (int) code };
    }

    bool fillRandomBytes (void* destination, size_t size) override
    {
        return size <= 0xffffffffu && RtlGenRandom (destination, (ULONG) size) != FALSE;
    }

    juce::File fileForPath (const juce::String& path) override
    {
        // "C:name" means the current folder of drive C, which no manifest, record or journal
        // means: it is taken from the drive's root, as the Linux stand-in takes it. Left as it
        // is, it would be a path without a separator, which juce::File::isAChildOf climbs for
        // ever.
        if (path.length() >= 2 && juce::CharacterFunctions::isLetter (path[0]) && path[1] == ':'
            && (path.length() == 2 || (path[2] != '\\' && path[2] != '/')))
            return juce::File (path.substring (0, 2) + "\\" + path.substring (2));

        if (juce::File::isAbsolutePath (path))
            return juce::File (path);

        return juce::File::getCurrentWorkingDirectory().getChildFile (path);
    }

    juce::String nativePathOf (const juce::File& file) override
    {
        return file.getFullPathName();
    }

    bool createRegistryKey (Hive hive, const juce::String& keyPath) override
    {
        HKEY key = nullptr;
        auto result = RegCreateKeyExW (rootOf (hive), keyPath.toWideCharPointer(), 0, nullptr,
                                       REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr);
        if (result != ERROR_SUCCESS)
            return false;

        RegCloseKey (key);
        return true;
    }

    bool setRegistryString (Hive hive, const juce::String& keyPath, const juce::String& name, const juce::String& value) override
    {
        HKEY key;

        if (! openKey (hive, keyPath, key))
            return false;

        auto text = value.toWideCharPointer();
        setMachineValue (key, name, REG_SZ, text, (std::wcslen (text) + 1) * sizeof (WCHAR));
        RegCloseKey (key);
        return true;
    }

    bool setRegistryDword (Hive hive, const juce::String& keyPath, const juce::String& name, juce::uint32 value) override
    {
        HKEY key;

        if (! openKey (hive, keyPath, key))
            return false;

        DWORD data = value;
        setMachineValue (key, name, REG_DWORD, &data, sizeof (data));
        RegCloseKey (key);
        return true;
    }

    std::optional<juce::String> getRegistryString (Hive hive, const juce::String& keyPath, const juce::String& name) override
    {
        // Read access only: the copy without administrator rights reads the entry too.
        HKEY key = nullptr;

        if (RegOpenKeyExW (rootOf (hive), keyPath.toWideCharPointer(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
            return std::nullopt;

        std::optional<juce::String> value;
        DWORD type = 0, size = 0;

        if (RegQueryValueExW (key, name.toWideCharPointer(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS
            && (type == REG_SZ || type == REG_EXPAND_SZ) && size < 65536)
        {
            // Room for a terminator the stored data may lack.
            std::vector<WCHAR> data (size / sizeof (WCHAR) + 2, 0);
            DWORD got = (DWORD) (data.size() * sizeof (WCHAR));

            if (RegQueryValueExW (key, name.toWideCharPointer(), nullptr, &type, reinterpret_cast<BYTE*> (data.data()), &got) == ERROR_SUCCESS)
                value = juce::String (data.data());
        }

        RegCloseKey (key);
        return value;
    }

    bool deleteRegistryValue (Hive hive, const juce::String& keyPath, const juce::String& name) override
    {
        HKEY key;

        if (! openKey (hive, keyPath, key))
            return false;

        auto result = RegDeleteValueW (key, name.toWideCharPointer());
        RegCloseKey (key);
        return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
    }

    bool deleteRegistryKey (Hive hive, const juce::String& keyPath) override
    {
        auto result = RegDeleteKeyW (rootOf (hive), keyPath.toWideCharPointer());
        return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
    }

    std::optional<juce::MemoryBlock> encodeForBatchFile (const juce::String& text) override
    {
        auto codePage = GetOEMCP();

        // Flags and a "default used" answer are refused for UTF-8, where every character fits.
        if (codePage == CP_UTF8)
            return juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8());

        auto wide = text.toWideCharPointer();
        auto length = (int) std::wcslen (wide);

        if (length == 0)
            return juce::MemoryBlock();

        BOOL usedDefault = FALSE;
        auto size = WideCharToMultiByte (codePage, WC_NO_BEST_FIT_CHARS, wide, length, nullptr, 0, nullptr, &usedDefault);

        if (size <= 0 || usedDefault)
            return std::nullopt;

        juce::MemoryBlock bytes ((size_t) size);
        WideCharToMultiByte (codePage, WC_NO_BEST_FIT_CHARS, wide, length, static_cast<char*> (bytes.getData()), size,
                             nullptr, &usedDefault);

        // Only bytes that read back as the very text will do: no look-alike may stand in.
        std::vector<WCHAR> back ((size_t) length + 1);
        auto backLength = MultiByteToWideChar (codePage, 0, static_cast<const char*> (bytes.getData()), size,
                                               back.data(), length + 1);

        if (usedDefault || backLength != length || std::wmemcmp (back.data(), wide, (size_t) length) != 0)
            return std::nullopt;

        return bytes;
    }

    void setHiddenAndReadOnly (const juce::File& file) override
    {
        SetFileAttributesW (LongPaths::extended (file).toWideCharPointer(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
    }

    std::unique_ptr<NewFile> createFile (const juce::File& file, juce::Result& failure) override
    {
        // CREATE_NEW also spares the emptying CREATE_ALWAYS does even to a file it has just
        // made, which makes ext4 under Wine write the file out on its close (a wait per file).
        auto handle = CreateFileW (LongPaths::extended (file).toWideCharPointer(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);

        if (handle == INVALID_HANDLE_VALUE)
        {
            failure = juce::Result::fail (systemMessageFor (GetLastError()));
            return nullptr;
        }

        return std::make_unique<Win32NewFile> (handle);
    }

    bool isRunningUnderWine() override
    {
        // Wine's ntdll exports its version; Windows' does not.
        auto ntdll = GetModuleHandleW (L"ntdll.dll");
        return ntdll != nullptr && GetProcAddress (ntdll, "wine_get_version") != nullptr;
    }

    juce::String shortPathOf (const juce::File& path) override
    {
        juce::StringArray missing;
        auto existing = path;

        for (;;)
        {
            std::vector<WCHAR> buffer (32768);
            auto length = GetShortPathNameW (LongPaths::extended (existing).toWideCharPointer(), buffer.data(), (DWORD) buffer.size());

            if (length > 0 && length < buffer.size())
            {
                auto shortPath = LongPaths::ordinary (juce::String (buffer.data(), (size_t) length)).trimCharactersAtEnd ("\\");

                for (auto& name : missing)
                    shortPath << "\\" << name;

                return shortPath;
            }

            if (existing.getParentDirectory() == existing)
                return {};

            missing.insert (0, existing.getFileName());
            existing = existing.getParentDirectory();
        }
    }

    FileHolders findHolders (const juce::File& file) override { return InUse::holdersOf (file); }

    // Written to PendingFileRenameOperations, which the system (Wine: `wineboot -r`) carries out
    // early in its next start, before any program can load the file.
    bool deleteAtNextRestart (const juce::File& file) override
    {
        return MoveFileExW (LongPaths::extended (file).toWideCharPointer(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT) != FALSE;
    }

    std::optional<FolderAccess> folderAccess (const juce::File& folder) override { return FolderSecurity::accessOf (folder); }
    bool protectFolder (const juce::File& folder) override { return FolderSecurity::protect (folder); }

    std::optional<VolumeSpace> findVolumeSpace (const juce::File& path) override { return Volumes::spaceFor (path); }

    juce::String getStackBacktrace() override
    {
        auto symbolised = juce::SystemStats::getStackBacktrace();

        if (symbolised.trim().isNotEmpty())
            return symbolised;

        // Without debug symbols the system names no function: list module and offset of each
        // frame instead, which the matching build's .debug file turns into functions.
        void* frames[64] = {};
        auto count = CaptureStackBackTrace (0, 64, frames, nullptr);
        juce::String result;

        for (USHORT i = 0; i < count; ++i)
        {
            if (frames[i] == nullptr)
                break;   // the walk ran off the end of the stack

            HMODULE module = nullptr;
            WCHAR name[MAX_PATH] = {};
            result << (int) i << ": ";

            // GetModuleFileNameW (nullptr) would name the executable: a frame outside every
            // module keeps its bare address instead.
            if (GetModuleHandleExW (GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                    (LPCWSTR) frames[i], &module)
                && module != nullptr && (const void*) module <= frames[i]
                && GetModuleFileNameW (module, name, MAX_PATH) > 0)
            {
                auto offset = (juce::uint64) ((const char*) frames[i] - (const char*) module);
                result << juce::File (juce::String (name)).getFileName() << " + 0x" << juce::String::toHexString ((juce::int64) offset);
            }
            else
            {
                result << "0x" << juce::String::toHexString ((juce::int64) (juce::pointer_sized_int) frames[i]);
            }

            result << "\n";
        }

        return result;
    }
};

Platform& Platform::native()
{
    static Win32Platform platform;
    return platform;
}

}   // namespace ZovAudio
