// Win32: every name from the root down is opened as itself (FILE_FLAG_OPEN_REPARSE_POINT), its
// attributes read from the handle, and the path the system opened (GetFinalPathNameByHandleW)
// compared with the path asked for. Wine reports a Unix link to a file as no reparse point but
// resolves it in the final path, so the comparison finds it there. Reading and deleting go
// through the handle that was checked. Every path goes to the system in the extended-length
// form, so that names past MAX_PATH work as well as short ones.
#include "LongPathsWin32.h"
#include "OwnFiles.h"

#include <windows.h>
#include <winioctl.h>

#include <optional>
#include <utility>
#include <vector>

namespace ZovAudio::OwnFiles
{

namespace
{
    struct Handle
    {
        explicit Handle (HANDLE h = INVALID_HANDLE_VALUE) : handle (h) {}
        Handle (Handle&& other) noexcept : handle (std::exchange (other.handle, INVALID_HANDLE_VALUE)) {}
        Handle& operator= (Handle&& other) noexcept
        {
            std::swap (handle, other.handle);
            return *this;
        }
        ~Handle()
        {
            if (handle != INVALID_HANDLE_VALUE)
                CloseHandle (handle);
        }

        bool isOpen() const { return handle != INVALID_HANDLE_VALUE; }

        HANDLE handle;
    };

    Handle openName (const juce::File& path, DWORD access, bool followLink)
    {
        DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (followLink ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
        return Handle (CreateFileW (LongPaths::extended (path).toWideCharPointer(), access,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    flags, nullptr));
    }

    bool isMissing (DWORD error)
    {
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    }

    // A junction to a volume ("\??\Volume{...}\") is a volume mount point: a folder of the
    // system's own making, not a link a user could plant to lead elsewhere on the same machine.
    bool isVolumeMountPoint (HANDLE handle)
    {
        std::vector<BYTE> data (MAXIMUM_REPARSE_DATA_BUFFER_SIZE);
        DWORD got = 0;

        if (! DeviceIoControl (handle, FSCTL_GET_REPARSE_POINT, nullptr, 0, data.data(), (DWORD) data.size(), &got, nullptr)
            || got < 16)
            return false;

        auto tag = *reinterpret_cast<const DWORD*> (data.data());

        if (tag != IO_REPARSE_TAG_MOUNT_POINT)
            return false;

        // REPARSE_DATA_BUFFER.MountPointReparseBuffer: offset and length of the substitute name, then the names.
        auto* fields = reinterpret_cast<const USHORT*> (data.data() + 8);
        auto offset = fields[0], length = fields[1];

        if (16u + offset + length > got)
            return false;

        juce::String target (reinterpret_cast<const WCHAR*> (data.data() + 16 + offset), (size_t) (length / sizeof (WCHAR)));
        return target.startsWithIgnoreCase ("\\??\\Volume{");
    }

    /** A walk from the root to one path, one name at a time. */
    struct Walk
    {
        Result result = Result::done;
        Handle last;   // the checked handle of the path itself (when done)
    };

    /** Opens every name below `root` up to `path` as itself and checks it; the path itself is
        opened with `access` and must be a folder or a file as `wantFolder` says (either, without). */
    Walk walk (const juce::File& root, const juce::File& path, DWORD access, std::optional<bool> wantFolder)
    {
        Walk walk;
        auto names = namesBelow (root, path);

        if (! names)
        {
            walk.result = Result::refused;
            return walk;
        }

        auto rootHandle = openName (root, FILE_READ_ATTRIBUTES, true);

        if (! rootHandle.isOpen())
        {
            walk.result = isMissing (GetLastError()) ? Result::absent : Result::refused;
            return walk;
        }

        auto base = LongPaths::finalPathOf (rootHandle.handle);
        auto current = root;

        for (int i = 0; i < names->size(); ++i)
        {
            const bool isLast = i == names->size() - 1;
            const auto& name = (*names)[i];
            current = current.getChildFile (name);
            auto handle = openName (current, isLast ? access | FILE_READ_ATTRIBUTES : FILE_READ_ATTRIBUTES, false);

            if (! handle.isOpen())
            {
                walk.result = isMissing (GetLastError()) ? Result::absent : Result::refused;
                return walk;
            }

            BY_HANDLE_FILE_INFORMATION info {};

            if (base.isEmpty() || ! GetFileInformationByHandle (handle.handle, &info))
            {
                walk.result = Result::refused;
                return walk;
            }

            const bool isFolder = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;

            if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
            {
                // Through a volume mount point the names go on on that volume, under its own spelling.
                if (isLast || ! isFolder || ! isVolumeMountPoint (handle.handle))
                {
                    walk.result = Result::refused;
                    return walk;
                }

                auto volume = openName (current, FILE_READ_ATTRIBUTES, true);
                base = volume.isOpen() ? LongPaths::finalPathOf (volume.handle) : juce::String();
                continue;
            }

            auto expected = base.trimCharactersAtEnd ("\\") + "\\" + name;
            auto actual = LongPaths::finalPathOf (handle.handle);

            if (! actual.equalsIgnoreCase (expected) || (isLast ? wantFolder && isFolder != *wantFolder : ! isFolder))
            {
                walk.result = Result::refused;
                return walk;
            }

            base = actual;

            if (isLast)
                walk.last = std::move (handle);
        }

        if (names->isEmpty())
            walk.last = std::move (rootHandle);

        return walk;
    }

    // The folder and those above it that are missing, as the system makes them: the root of an
    // own file is taken as it is.
    void makeFolders (const juce::File& folder)
    {
        auto attributes = GetFileAttributesW (LongPaths::extended (folder).toWideCharPointer());

        if ((attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) || folder.getParentDirectory() == folder)
            return;

        makeFolders (folder.getParentDirectory());
        CreateDirectoryW (LongPaths::extended (folder).toWideCharPointer(), nullptr);
    }

    bool writeAll (HANDLE handle, const juce::MemoryBlock& content)
    {
        auto* bytes = static_cast<const char*> (content.getData());
        size_t left = content.getSize();

        while (left > 0)
        {
            DWORD written = 0;
            auto piece = (DWORD) juce::jmin (left, (size_t) (1u << 30));

            if (! WriteFile (handle, bytes, piece, &written, nullptr) || written == 0)
                return false;

            bytes += written;
            left -= written;
        }

        return true;
    }
}

Result read (const juce::File& root, const juce::File& file, juce::int64 maxBytes, juce::MemoryBlock& content)
{
    auto checked = walk (root, file, GENERIC_READ, false);

    if (checked.result != Result::done)
        return checked.result;

    LARGE_INTEGER size {};

    if (! GetFileSizeEx (checked.last.handle, &size))
        return Result::refused;

    if (size.QuadPart > maxBytes)
    {
        content.reset();
        return Result::done;
    }

    content.setSize ((size_t) size.QuadPart);
    size_t got = 0;

    while (got < content.getSize())
    {
        DWORD n = 0;
        auto piece = (DWORD) juce::jmin (content.getSize() - got, (size_t) (1u << 30));

        if (! ReadFile (checked.last.handle, static_cast<char*> (content.getData()) + got, piece, &n, nullptr) || n == 0)
            return Result::refused;

        got += n;
    }

    return Result::done;
}

Result write (const juce::File& root, const juce::File& file, const juce::MemoryBlock& content)
{
    auto names = namesBelow (root, file);

    if (! names || names->isEmpty())
        return Result::refused;

    // The root is taken as it is, and made when it is missing (a fresh user's roaming folder);
    // the folders below it are made where missing, each checked once it is there.
    makeFolders (root);

    auto folder = root;

    for (int i = 0; i < names->size() - 1; ++i)
    {
        folder = folder.getChildFile ((*names)[i]);
        auto found = walk (root, folder, 0, true).result;

        if (found == Result::absent)
        {
            if (! CreateDirectoryW (LongPaths::extended (folder).toWideCharPointer(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
                return Result::refused;

            found = walk (root, folder, 0, true).result;
        }

        if (found != Result::done)
            return Result::refused;
    }

    if (walk (root, file, 0, false).result == Result::refused)
        return Result::refused;

    // A name of its own beside the file, made new (CREATE_NEW never opens what is there), then
    // moved over the file: the move replaces a name, it does not write through one.
    auto temporary = folder.getChildFile ("." + file.getFileName() + "."
                                          + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()) + ".tmp");
    auto tempPath = LongPaths::extended (temporary);
    bool whole = false;

    {
        Handle out (CreateFileW (tempPath.toWideCharPointer(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));

        if (! out.isOpen())
            return Result::refused;

        whole = writeAll (out.handle, content);
    }

    if (! whole || ! MoveFileExW (tempPath.toWideCharPointer(), LongPaths::extended (file).toWideCharPointer(), MOVEFILE_REPLACE_EXISTING))
    {
        DeleteFileW (tempPath.toWideCharPointer());
        return Result::refused;
    }

    return Result::done;
}

Result remove (const juce::File& root, const juce::File& file)
{
    auto checked = walk (root, file, DELETE | FILE_WRITE_ATTRIBUTES, false);

    if (checked.result != Result::done)
        return checked.result;

    // A read-only file cannot be marked for deletion: the attribute goes first, on the same handle.
    FILE_BASIC_INFO basic {};

    if (GetFileInformationByHandleEx (checked.last.handle, FileBasicInfo, &basic, sizeof (basic))
        && (basic.FileAttributes & FILE_ATTRIBUTE_READONLY) != 0)
    {
        basic.FileAttributes &= ~(DWORD) FILE_ATTRIBUTE_READONLY;

        if (basic.FileAttributes == 0)
            basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;

        basic.CreationTime.QuadPart = basic.LastAccessTime.QuadPart = basic.LastWriteTime.QuadPart = basic.ChangeTime.QuadPart = 0;
        SetFileInformationByHandle (checked.last.handle, FileBasicInfo, &basic, sizeof (basic));
    }

    FILE_DISPOSITION_INFO disposition { TRUE };
    return SetFileInformationByHandle (checked.last.handle, FileDispositionInfo, &disposition, sizeof (disposition))
               ? Result::done
               : Result::refused;
}

Result move (const juce::File& root, const juce::File& from, const juce::File& to, bool isFolder)
{
    auto checked = walk (root, from, DELETE, isFolder);

    if (checked.result != Result::done)
        return checked.result;

    // A name beside the file lies in the folder the walk has just checked, and the rename below
    // never replaces what has it: only another folder needs its own look (each look is a round
    // trip to Wine's server, and a run moves every file it installs).
    if (to.getParentDirectory() != from.getParentDirectory()
        && (walk (root, to.getParentDirectory(), 0, true).result != Result::done || walk (root, to, 0, std::nullopt).result != Result::absent))
        return Result::refused;

    // Renamed through the handle that was checked, never over a name that is taken.
    auto target = LongPaths::extended (to);
    std::vector<BYTE> buffer (sizeof (FILE_RENAME_INFO) + (size_t) (target.length() + 1) * sizeof (WCHAR));
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*> (buffer.data());
    rename->ReplaceIfExists = FALSE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = (DWORD) ((size_t) target.length() * sizeof (WCHAR));
    memcpy (rename->FileName, target.toWideCharPointer(), (size_t) rename->FileNameLength);

    if (SetFileInformationByHandle (checked.last.handle, FileRenameInfo, rename, (DWORD) buffer.size()))
        return Result::done;

    // A system that does not rename through a handle: by name, as checked, never replacing.
    checked.last = Handle();
    return MoveFileExW (LongPaths::extended (from).toWideCharPointer(), target.toWideCharPointer(), 0) ? Result::done : Result::refused;
}

bool leadsThroughLink (const juce::File& root, const juce::File& path)
{
    // What does not exist yet leads nowhere; what cannot be looked at is taken for a link.
    return walk (root, path, 0, std::nullopt).result == Result::refused;
}

juce::File resolvedPath (const juce::File& path)
{
    juce::StringArray missing;
    auto existing = nearestExisting (path, missing);
    auto handle = openName (existing, 0, true);

    if (! handle.isOpen())
        return {};

    auto final = LongPaths::finalPathOf (handle.handle);

    if (final.length() < 3 || final[1] != ':')
        return {};   // a network path, or none

    juce::File resolved (final);

    for (auto& name : missing)
        resolved = resolved.getChildFile (name);

    return resolved;
}

}   // namespace ZovAudio::OwnFiles
