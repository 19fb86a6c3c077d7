// Win32: a file is in use when an open for reading and writing that shares nothing meets a
// sharing violation. A DLL that a process has loaded is one too: its image mapping refuses
// every writer, under Wine as on Windows. So is a file another program has mapped into its
// memory and whose handle it has closed, which no open meets: the system refuses to mark it for
// deletion. The Restart Manager names the holders; Wine's names nobody, so the modules of every
// process are searched as well.
#include "InUse.h"
#include "LongPathsWin32.h"

#include <windows.h>
#include <restartmanager.h>
#include <tlhelp32.h>

#include <cwchar>
#include <vector>

namespace ZovAudio::InUse
{

namespace
{
    // Opened and closed at once: nothing is written, the file keeps its times.
    DWORD openSharingNothing (const juce::String& path, DWORD access)
    {
        auto handle = CreateFileW (LongPaths::extended (path).toWideCharPointer(), access, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);

        if (handle == INVALID_HANDLE_VALUE)
            return GetLastError();

        CloseHandle (handle);
        return ERROR_SUCCESS;
    }

    bool isSharingFailure (DWORD code) { return code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION; }

    // A denied write (a read-only file, a folder, a user without rights in Program Files) says
    // nothing about other programs: then reading alone, still sharing nothing, is asked, which
    // meets the loaded DLL's image mapping as well.
    bool refusedForSharing (const juce::String& path)
    {
        auto code = openSharingNothing (path, GENERIC_READ | GENERIC_WRITE);

        if (code == ERROR_ACCESS_DENIED)
            code = openSharingNothing (path, GENERIC_READ);

        return isSharingFailure (code);
    }

    // A view of the file in a program's memory outlives the handle it was mapped through and
    // holds no share an open could meet (a read-only view; Wine counts a writable one as a
    // writer). Yet the file cannot be deleted while the view stands, and a run deletes the old
    // copy of every file it replaces, so it is in use. Changing its end at the same size does not
    // tell (Windows and Wine allow it), nor does renaming it; marking it for deletion does: the
    // system refuses the mark with ERROR_ACCESS_DENIED. It refuses a read-only file the same way,
    // so one is not asked, and a folder needs no asking. A mark it takes is taken back at once
    // through the same handle, which shares nothing: no other program sees the file go.
    bool isMappedIntoMemory (const juce::String& path)
    {
        auto attributes = GetFileAttributesW (LongPaths::extended (path).toWideCharPointer());

        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0)
            return false;

        auto handle = CreateFileW (LongPaths::extended (path).toWideCharPointer(), DELETE, 0, nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);

        if (handle == INVALID_HANDLE_VALUE)
            return false;   // not allowed to delete it (a user without rights): that says nothing about others

        FILE_DISPOSITION_INFO disposition { TRUE };
        bool refused = false;

        if (SetFileInformationByHandle (handle, FileDispositionInfo, &disposition, sizeof (disposition)))
        {
            disposition.DeleteFile = FALSE;
            SetFileInformationByHandle (handle, FileDispositionInfo, &disposition, sizeof (disposition));
        }
        else
        {
            refused = GetLastError() == ERROR_ACCESS_DENIED;
        }

        CloseHandle (handle);
        return refused;
    }

    juce::StringArray namedByRestartManager (const juce::String& path)
    {
        DWORD session = 0;
        WCHAR key[CCH_RM_SESSION_KEY + 1] = {};

        if (RmStartSession (&session, 0, key) != ERROR_SUCCESS)
            return {};

        juce::StringArray names;
        LPCWSTR files[] = { path.toWideCharPointer() };

        if (RmRegisterResources (session, 1, files, 0, nullptr, 0, nullptr) == ERROR_SUCCESS)
        {
            std::vector<RM_PROCESS_INFO> found;

            // The list can grow between asking its length and reading it: a few tries.
            for (int attempt = 0; attempt < 3; ++attempt)
            {
                UINT needed = 0, count = (UINT) found.size();
                DWORD reasons = 0;
                auto result = RmGetList (session, &needed, &count, found.data(), &reasons);

                if (result == ERROR_MORE_DATA)
                {
                    found.resize (needed + 4);
                    continue;
                }

                for (UINT i = 0; result == ERROR_SUCCESS && i < count; ++i)
                    if (found[i].Process.dwProcessId != GetCurrentProcessId())
                        names.addIfNotAlreadyThere (juce::String (found[i].strAppName, std::wcslen (found[i].strAppName)));

                break;
            }
        }

        RmEndSession (session);
        return names;
    }

    // The long form of a full path, so that a short (8.3) spelling of the same file matches.
    // The extended-length form only past MAX_PATH: Wine gives that form back unexpanded.
    juce::String longPathOf (const juce::String& path)
    {
        std::vector<WCHAR> buffer (MAX_PATH);
        auto asked = path.length() < MAX_PATH ? path : LongPaths::extended (path);

        for (int attempt = 0; attempt < 2; ++attempt)
        {
            auto length = GetLongPathNameW (asked.toWideCharPointer(), buffer.data(), (DWORD) buffer.size());

            if (length == 0)
                break;

            if (length < buffer.size())
                return LongPaths::ordinary (juce::String (buffer.data(), (size_t) length));

            buffer.resize (length + 1);
        }

        return path;
    }

    bool samePath (const juce::String& modulePath, const juce::String& target)
    {
        auto equal = [] (const juce::String& a, const juce::String& b) { return CompareStringOrdinal (a.toWideCharPointer(), -1, b.toWideCharPointer(), -1, TRUE) == CSTR_EQUAL; };

        return equal (modulePath, target) || (modulePath.containsChar ('~') && equal (longPathOf (modulePath), target));
    }

    bool hasLoaded (DWORD processId, const juce::String& target)
    {
        // ERROR_BAD_LENGTH: the process was loading or unloading a module as it was looked at.
        auto modules = INVALID_HANDLE_VALUE;

        for (int attempt = 0; attempt < 3 && modules == INVALID_HANDLE_VALUE; ++attempt)
        {
            modules = CreateToolhelp32Snapshot (TH32CS_SNAPMODULE | TH32CS_SNAPMODULE32, processId);

            if (modules == INVALID_HANDLE_VALUE && GetLastError() != ERROR_BAD_LENGTH)
                return false;   // a process this one may not look into, or one that has ended
        }

        if (modules == INVALID_HANDLE_VALUE)
            return false;

        MODULEENTRY32W module {};
        module.dwSize = sizeof (module);
        bool found = false;

        for (auto more = Module32FirstW (modules, &module); more && ! found; more = Module32NextW (modules, &module))
            found = samePath (juce::String (module.szExePath), target);

        CloseHandle (modules);
        return found;
    }

    juce::StringArray namedByLoadedModules (const juce::String& path)
    {
        auto processes = CreateToolhelp32Snapshot (TH32CS_SNAPPROCESS, 0);

        if (processes == INVALID_HANDLE_VALUE)
            return {};

        auto target = longPathOf (path);
        juce::StringArray names;
        PROCESSENTRY32W process {};
        process.dwSize = sizeof (process);

        for (auto more = Process32FirstW (processes, &process); more; more = Process32NextW (processes, &process))
            if (process.th32ProcessID != 0 && process.th32ProcessID != GetCurrentProcessId()
                && hasLoaded (process.th32ProcessID, target))
                names.addIfNotAlreadyThere (juce::String (process.szExeFile));

        CloseHandle (processes);
        return names;
    }
}

Platform::FileHolders holdersOf (const juce::File& file)
{
    auto path = file.getFullPathName();

    if (! refusedForSharing (path) && ! isMappedIntoMemory (path))
        return {};

    auto programs = namedByRestartManager (path);

    if (programs.isEmpty())
        programs = namedByLoadedModules (path);

    return { true, programs };
}

}   // namespace ZovAudio::InUse
