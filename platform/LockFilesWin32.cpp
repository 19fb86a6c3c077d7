// Win32: the lock is an open handle that shares nothing, so the system refuses every other open
// that reads, writes or deletes the file (a sharing violation) until the handle is closed, which
// it does itself when the process ends. A file made here gets an access list of its own: the
// running account, Administrators and SYSTEM, nobody else, so no other user can open it to hold
// it first. What is already at the name is opened as itself (FILE_FLAG_OPEN_REPARSE_POINT) and
// used only when it is a plain file at that very path (under Wine a link to a file is no reparse
// point, but the path the system opened shows it).
#include "LockFiles.h"
#include "AccountWin32.h"
#include "LongPathsWin32.h"

#include <windows.h>
#include <sddl.h>

#include <cstring>
#include <vector>

namespace ZovAudio::LockFiles
{

namespace
{
    struct Win32Lock final : public Platform::HeldLock
    {
        Win32Lock (HANDLE h, bool removeIn) : handle (h), removeAtRelease (removeIn) {}

        ~Win32Lock() override
        {
            if (removeAtRelease)
            {
                FILE_DISPOSITION_INFO disposition { TRUE };
                SetFileInformationByHandle (handle, FileDispositionInfo, &disposition, sizeof (disposition));
            }

            CloseHandle (handle);
        }

        HANDLE handle;
        bool removeAtRelease;
    };

    bool isPlainFileAt (HANDLE handle, const juce::File& file)
    {
        BY_HANDLE_FILE_INFORMATION info {};

        if (! GetFileInformationByHandle (handle, &info)
            || (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0)
            return false;

        HANDLE folder = CreateFileW (LongPaths::extended (file.getParentDirectory()).toWideCharPointer(), FILE_READ_ATTRIBUTES,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_BACKUP_SEMANTICS, nullptr);

        if (folder == INVALID_HANDLE_VALUE)
            return false;

        auto expected = LongPaths::finalPathOf (folder).trimCharactersAtEnd ("\\") + "\\" + file.getFileName();
        CloseHandle (folder);
        return LongPaths::finalPathOf (handle).equalsIgnoreCase (expected);
    }

    bool holdsTheMarker (HANDLE handle)
    {
        char bytes[64] = {};
        DWORD got = 0;
        const auto length = strlen (marker);
        return ReadFile (handle, bytes, sizeof (bytes), &got, nullptr) && got == length && memcmp (bytes, marker, length) == 0;
    }

    Platform::LockAttempt answer (Platform::LockAnswer kind, HANDLE handle = nullptr, bool removeAtRelease = false)
    {
        Platform::LockAttempt attempt;
        attempt.answer = kind;

        if (kind == Platform::LockAnswer::held)
            attempt.lock = std::make_unique<Win32Lock> (handle, removeAtRelease);

        return attempt;
    }
}

Platform::LockAttempt hold (const juce::File& file)
{
    const auto path = LongPaths::extended (file);
    const auto account = runningAccountSid();

    // Protected ("P"): nothing inherited from the folder, whose readers could otherwise open it.
    auto sddl = juce::String ("D:P(A;;FA;;;SY)(A;;FA;;;BA)") + (account.isNotEmpty() ? "(A;;FA;;;" + account + ")" : juce::String());
    PSECURITY_DESCRIPTOR descriptor = nullptr;

    if (! ConvertStringSecurityDescriptorToSecurityDescriptorW (sddl.toWideCharPointer(), SDDL_REVISION_1, &descriptor, nullptr))
        return answer (Platform::LockAnswer::unusable);

    SECURITY_ATTRIBUTES security { sizeof (SECURITY_ATTRIBUTES), descriptor, FALSE };
    auto result = answer (Platform::LockAnswer::unusable);

    // A few rounds: a run that releases its lock in between takes the file away.
    for (int round = 0; round < 8; ++round)
    {
        HANDLE made = CreateFileW (path.toWideCharPointer(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, &security, CREATE_NEW,
                                   FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);

        if (made != INVALID_HANDLE_VALUE)
        {
            DWORD written = 0;
            WriteFile (made, marker, (DWORD) strlen (marker), &written, nullptr);
            result = answer (Platform::LockAnswer::held, made);
            break;
        }

        auto error = GetLastError();

        if (error == ERROR_SHARING_VIOLATION)
        {
            result = answer (Platform::LockAnswer::heldElsewhere);
            break;
        }

        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS && error != ERROR_ACCESS_DENIED)
            break;

        // Something is there: opened as itself, shared with nobody, nothing changed.
        HANDLE there = CreateFileW (path.toWideCharPointer(), GENERIC_READ | DELETE, 0, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);

        if (there == INVALID_HANDLE_VALUE)
        {
            error = GetLastError();

            if (error == ERROR_SHARING_VIOLATION)
            {
                result = answer (Platform::LockAnswer::heldElsewhere);
                break;
            }

            // Gone since (ERROR_FILE_NOT_FOUND), or going (a lock being released is denied to
            // every open until its handle is closed): again.
            if (error == ERROR_FILE_NOT_FOUND || error == ERROR_ACCESS_DENIED)
            {
                Sleep (20);
                continue;
            }

            break;
        }

        if (! isPlainFileAt (there, file))
        {
            CloseHandle (there);
            break;
        }

        result = answer (Platform::LockAnswer::held, there, holdsTheMarker (there));
        break;
    }

    LocalFree (descriptor);
    return result;
}

}   // namespace ZovAudio::LockFiles
