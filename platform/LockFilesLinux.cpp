// The Linux stand-in: the file opened with O_NOFOLLOW below the folder's descriptor and locked
// with flock, which the system drops when the process ends. A file the call made is removed at
// release while still locked; one that another process opened just before then finds its name
// gone or pointing at another file after it locks, and starts again.
#include "LockFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ZovAudio::LockFiles
{

namespace
{
    struct LinuxLock final : public Platform::HeldLock
    {
        LinuxLock (int folderIn, int fileIn, juce::String nameIn, bool removeIn)
            : folder (folderIn), fd (fileIn), name (std::move (nameIn)), removeAtRelease (removeIn)
        {
        }

        ~LinuxLock() override
        {
            struct stat atName
            {
            }, held {};

            if (removeAtRelease && fstatat (folder, name.toRawUTF8(), &atName, AT_SYMLINK_NOFOLLOW) == 0
                && fstat (fd, &held) == 0 && atName.st_dev == held.st_dev && atName.st_ino == held.st_ino)
                unlinkat (folder, name.toRawUTF8(), 0);

            ::close (fd);
            ::close (folder);
        }

        int folder, fd;
        juce::String name;
        bool removeAtRelease;
    };

    bool holdsTheMarker (int fd)
    {
        const auto length = strlen (marker);
        char bytes[64] = {};
        return pread (fd, bytes, sizeof (bytes), 0) == (ssize_t) length && memcmp (bytes, marker, length) == 0;
    }
}

Platform::LockAttempt hold (const juce::File& file)
{
    Platform::LockAttempt attempt;
    auto parent = file.getParentDirectory();

    if (! parent.isDirectory())
        parent.createDirectory();

    const int folder = ::open (parent.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);

    if (folder < 0)
        return attempt;

    auto name = file.getFileName();
    auto* utf8 = name.toRawUTF8();

    // A few rounds: a run that releases between our open and our lock takes its file away.
    for (int round = 0; round < 8; ++round)
    {
        bool made = true;
        int fd = openat (folder, utf8, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);

        if (fd < 0 && errno == EEXIST)
        {
            made = false;
            fd = openat (folder, utf8, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);

            if (fd < 0 && errno == ENOENT)
                continue;
        }

        if (fd < 0)
            break;   // ELOOP: a link; EACCES: someone else's

        struct stat held
        {
        }, atName {};

        if (fstat (fd, &held) != 0 || ! S_ISREG (held.st_mode))
        {
            ::close (fd);
            break;
        }

        if (flock (fd, LOCK_EX | LOCK_NB) != 0)
        {
            const bool elsewhere = errno == EWOULDBLOCK;
            ::close (fd);

            if (elsewhere)
            {
                attempt.answer = Platform::LockAnswer::heldElsewhere;
                ::close (folder);
                return attempt;
            }

            break;
        }

        if (fstatat (folder, utf8, &atName, AT_SYMLINK_NOFOLLOW) != 0 || atName.st_dev != held.st_dev || atName.st_ino != held.st_ino)
        {
            ::close (fd);
            continue;
        }

        if (made)
        {
            auto written = ::write (fd, marker, strlen (marker));
            juce::ignoreUnused (written);
        }

        attempt.answer = Platform::LockAnswer::held;
        attempt.lock = std::make_unique<LinuxLock> (folder, fd, name, made || holdsTheMarker (fd));
        return attempt;
    }

    ::close (folder);
    return attempt;
}

}   // namespace ZovAudio::LockFiles
