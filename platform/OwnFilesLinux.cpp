// The Linux stand-in walks from the root one name at a time with file descriptors, never
// following a symbolic link (O_NOFOLLOW, AT_SYMLINK_NOFOLLOW): what it checks is what it uses.
#include "OwnFiles.h"

#include <cstdlib>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace ZovAudio::OwnFiles
{

namespace
{
    /** An open folder, closed with its owner. */
    struct Folder
    {
        explicit Folder (int descriptor = -1) : fd (descriptor) {}
        Folder (Folder&& other) noexcept : fd (std::exchange (other.fd, -1)) {}
        Folder& operator= (Folder&& other) noexcept
        {
            std::swap (fd, other.fd);
            return *this;
        }
        ~Folder()
        {
            if (fd >= 0)
                ::close (fd);
        }

        int fd;
    };

    const char* utf8 (const juce::String& name) { return name.toRawUTF8(); }

    /** Opens the folder that holds `file`, walking down from `root`; folders that are missing
        are made when `make` is set. */
    Result openFolderOf (const juce::File& root, const juce::File& file, bool make, Folder& folder)
    {
        auto names = namesBelow (root, file);

        if (! names || names->isEmpty())
            return Result::refused;

        // The root is taken as it is, and made when it is missing (a fresh user's roaming folder).
        if (make && ! root.isDirectory())
            root.createDirectory();

        folder = Folder (::open (utf8 (root.getFullPathName()), O_RDONLY | O_DIRECTORY | O_CLOEXEC));

        if (folder.fd < 0)
            return errno == ENOENT && ! make ? Result::absent : Result::refused;

        for (int i = 0; i < names->size() - 1; ++i)
        {
            auto name = utf8 ((*names)[i]);

            if (make && mkdirat (folder.fd, name, 0755) != 0 && errno != EEXIST)
                return Result::refused;

            Folder next (openat (folder.fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));

            if (next.fd < 0)
                return errno == ENOENT ? Result::absent : Result::refused;   // ELOOP, ENOTDIR: a link or a file

            folder = std::move (next);
        }

        return Result::done;
    }

    /** What is at `name` in the folder, the link itself where one is: `done` for a plain file
        (a plain folder with `wantFolder`). */
    Result lookAt (int folder, const juce::String& name, bool wantFolder = false)
    {
        struct stat info
        {
        };

        if (fstatat (folder, utf8 (name), &info, AT_SYMLINK_NOFOLLOW) != 0)
            return errno == ENOENT ? Result::absent : Result::refused;

        return (wantFolder ? S_ISDIR (info.st_mode) : S_ISREG (info.st_mode)) ? Result::done : Result::refused;
    }
}

Result read (const juce::File& root, const juce::File& file, juce::int64 maxBytes, juce::MemoryBlock& content)
{
    Folder folder;

    if (auto opened = openFolderOf (root, file, false, folder); opened != Result::done)
        return opened;

    Folder in (openat (folder.fd, utf8 (file.getFileName()), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));

    if (in.fd < 0)
        return errno == ENOENT ? Result::absent : Result::refused;

    struct stat info
    {
    };

    if (fstat (in.fd, &info) != 0 || ! S_ISREG (info.st_mode))
        return Result::refused;

    if (info.st_size > maxBytes)
    {
        content.reset();
        return Result::done;
    }

    content.setSize ((size_t) info.st_size);
    size_t got = 0;

    while (got < content.getSize())
    {
        auto n = ::read (in.fd, static_cast<char*> (content.getData()) + got, content.getSize() - got);

        if (n < 0 && errno == EINTR)
            continue;

        if (n <= 0)
            return Result::refused;

        got += (size_t) n;
    }

    return Result::done;
}

Result write (const juce::File& root, const juce::File& file, const juce::MemoryBlock& content)
{
    Folder folder;

    if (openFolderOf (root, file, true, folder) != Result::done)
        return Result::refused;

    auto name = file.getFileName();

    if (lookAt (folder.fd, name) == Result::refused)
        return Result::refused;

    auto temporary = "." + name + "." + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()) + ".tmp";
    Folder out (openat (folder.fd, utf8 (temporary), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));

    if (out.fd < 0)
        return Result::refused;

    auto* bytes = static_cast<const char*> (content.getData());
    size_t left = content.getSize();

    while (left > 0)
    {
        auto n = ::write (out.fd, bytes, left);

        if (n < 0 && errno == EINTR)
            continue;

        if (n <= 0)
            break;

        bytes += n;
        left -= (size_t) n;
    }

    // Only a whole file replaces the previous one; renaming replaces a name, never follows it.
    if (left > 0 || ::close (std::exchange (out.fd, -1)) != 0
        || renameat (folder.fd, utf8 (temporary), folder.fd, utf8 (name)) != 0)
    {
        unlinkat (folder.fd, utf8 (temporary), 0);
        return Result::refused;
    }

    return Result::done;
}

Result remove (const juce::File& root, const juce::File& file)
{
    Folder folder;

    if (auto opened = openFolderOf (root, file, false, folder); opened != Result::done)
        return opened;

    auto name = file.getFileName();

    if (auto found = lookAt (folder.fd, name); found != Result::done)
        return found;

    return unlinkat (folder.fd, utf8 (name), 0) == 0 || errno == ENOENT ? Result::done : Result::refused;
}

Result move (const juce::File& root, const juce::File& from, const juce::File& to, bool isFolder)
{
    Folder source, destination;

    if (auto opened = openFolderOf (root, from, false, source); opened != Result::done)
        return opened;

    if (auto found = lookAt (source.fd, from.getFileName(), isFolder); found != Result::done)
        return found;

    if (openFolderOf (root, to, false, destination) != Result::done || lookAt (destination.fd, to.getFileName()) != Result::absent)
        return Result::refused;

    // RENAME_NOREPLACE: a name taken since the look above stays as it is.
    return renameat2 (source.fd, utf8 (from.getFileName()), destination.fd, utf8 (to.getFileName()), RENAME_NOREPLACE) == 0
               ? Result::done
               : Result::refused;
}

bool leadsThroughLink (const juce::File& root, const juce::File& path)
{
    auto names = namesBelow (root, path);

    if (! names)
        return true;

    auto current = root;

    for (auto& name : *names)
    {
        current = current.getChildFile (name);
        struct stat info
        {
        };

        if (lstat (utf8 (current.getFullPathName()), &info) != 0)
            return false;   // nothing there yet, nor below it

        if (S_ISLNK (info.st_mode))
            return true;
    }

    return false;
}

juce::File resolvedPath (const juce::File& path)
{
    juce::StringArray missing;
    auto existing = nearestExisting (path, missing);
    auto* real = realpath (existing.getFullPathName().toRawUTF8(), nullptr);

    if (real == nullptr)
        return {};

    juce::File resolved (juce::String::fromUTF8 (real));
    std::free (real);

    for (auto& name : missing)
        resolved = resolved.getChildFile (name);

    return resolved;
}

}   // namespace ZovAudio::OwnFiles
