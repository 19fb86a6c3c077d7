// Win32: juce::File's own calls (attributes, FindFirstFileW, CreateDirectoryW, DeleteFileW,
// RemoveDirectoryW), each given the extended-length form of the path.
#include "Disk.h"
#include "LongPathsWin32.h"

#include <windows.h>

namespace ZovAudio::Disk
{

namespace
{
    DWORD attributesOf (const juce::File& path)
    {
        return path.getFullPathName().isEmpty() ? INVALID_FILE_ATTRIBUTES
                                                : GetFileAttributesW (LongPaths::extended (path).toWideCharPointer());
    }

    bool has (DWORD attributes, DWORD flag) { return attributes != INVALID_FILE_ATTRIBUTES && (attributes & flag) != 0; }

    // juce::FileInputStream's work on a handle opened by the extended-length path.
    struct HandleInputStream final : juce::InputStream
    {
        explicit HandleInputStream (HANDLE h) : handle (h) {}
        ~HandleInputStream() override { CloseHandle (handle); }

        juce::int64 getTotalLength() override
        {
            LARGE_INTEGER size {};
            return GetFileSizeEx (handle, &size) ? (juce::int64) size.QuadPart : -1;
        }

        int read (void* destination, int maxBytes) override
        {
            DWORD got = 0;

            if (maxBytes <= 0 || ! ReadFile (handle, destination, (DWORD) maxBytes, &got, nullptr))
                return 0;

            position += got;
            return (int) got;
        }

        bool isExhausted() override { return position >= getTotalLength(); }
        juce::int64 getPosition() override { return position; }

        bool setPosition (juce::int64 newPosition) override
        {
            LARGE_INTEGER to {};
            to.QuadPart = newPosition;

            if (! SetFilePointerEx (handle, to, nullptr, FILE_BEGIN))
                return false;

            position = newPosition;
            return true;
        }

        HANDLE handle;
        juce::int64 position = 0;
    };

    void addChildren (const juce::File& folder, bool recursive, juce::Array<juce::File>& found)
    {
        WIN32_FIND_DATAW data {};
        auto search = FindFirstFileW ((LongPaths::extended (folder) + "\\*").toWideCharPointer(), &data);

        if (search == INVALID_HANDLE_VALUE)
            return;

        do
        {
            juce::String name (data.cFileName);

            if (name == "." || name == "..")
                continue;

            auto child = folder.getChildFile (name);
            found.add (child);

            if (recursive && has (data.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY) && ! has (data.dwFileAttributes, FILE_ATTRIBUTE_REPARSE_POINT))
                addChildren (child, true, found);
        } while (FindNextFileW (search, &data));

        FindClose (search);
    }
}

bool exists (const juce::File& path) { return attributesOf (path) != INVALID_FILE_ATTRIBUTES; }
bool isFile (const juce::File& path)
{
    auto attributes = attributesOf (path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool isFolder (const juce::File& path) { return has (attributesOf (path), FILE_ATTRIBUTE_DIRECTORY); }
bool isLink (const juce::File& path) { return has (attributesOf (path), FILE_ATTRIBUTE_REPARSE_POINT); }

juce::Array<juce::File> childrenOf (const juce::File& folder, bool recursive)
{
    juce::Array<juce::File> found;
    addChildren (folder, recursive, found);
    return found;
}

juce::int64 sizeOf (const juce::File& file)
{
    WIN32_FILE_ATTRIBUTE_DATA data {};

    if (! GetFileAttributesExW (LongPaths::extended (file).toWideCharPointer(), GetFileExInfoStandard, &data))
        return 0;

    return (juce::int64) (((juce::uint64) data.nFileSizeHigh << 32) | data.nFileSizeLow);
}

juce::String textOf (const juce::File& file)
{
    auto handle = CreateFileW (LongPaths::extended (file).toWideCharPointer(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);

    if (handle == INVALID_HANDLE_VALUE)
        return {};

    juce::MemoryOutputStream bytes;
    char buffer[65536];
    DWORD got = 0;

    while (ReadFile (handle, buffer, sizeof (buffer), &got, nullptr) && got > 0)
        bytes.write (buffer, got);

    CloseHandle (handle);
    juce::MemoryInputStream in (bytes.getData(), bytes.getDataSize(), false);
    return in.readEntireStreamAsString();
}

std::unique_ptr<juce::InputStream> openForReading (const juce::File& file)
{
    auto handle = CreateFileW (LongPaths::extended (file).toWideCharPointer(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);

    if (handle == INVALID_HANDLE_VALUE)
        return nullptr;

    return std::make_unique<HandleInputStream> (handle);
}

bool makeFolder (const juce::File& folder)
{
    if (isFolder (folder))
        return true;

    if (folder.getParentDirectory() == folder || ! makeFolder (folder.getParentDirectory()))
        return false;

    return CreateDirectoryW (LongPaths::extended (folder).toWideCharPointer(), nullptr) || isFolder (folder);
}

bool remove (const juce::File& path)
{
    auto extended = LongPaths::extended (path);

    if (! exists (path))
        return true;

    return isFolder (path) ? RemoveDirectoryW (extended.toWideCharPointer()) != FALSE
                           : DeleteFileW (extended.toWideCharPointer()) != FALSE;
}

}   // namespace ZovAudio::Disk
