// Linux stand-in: a file is "in use" when another process holds an advisory lock on it (flock),
// as `flock FILE sleep 60` does: the exclusive lock asked for here is refused. Its holders are
// the other processes with the file open, found in /proc/PID/fd and named by /proc/PID/comm.
#include "InUse.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ZovAudio::InUse
{

namespace
{
    // The lock, when granted, goes with the descriptor: nothing is left held or changed.
    bool lockedByAnother (int fd)
    {
        return flock (fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    }

    bool hasOpen (const juce::String& processFolder, const struct stat& target)
    {
        auto descriptors = processFolder + "/fd";
        auto* folder = opendir (descriptors.toRawUTF8());

        if (folder == nullptr)
            return false;   // ended, or not this user's to look into

        bool found = false;

        while (auto* entry = readdir (folder))
        {
            struct stat opened;

            if (entry->d_name[0] != '.' && stat ((descriptors + "/" + juce::String (entry->d_name)).toRawUTF8(), &opened) == 0
                && opened.st_dev == target.st_dev && opened.st_ino == target.st_ino)
            {
                found = true;
                break;
            }
        }

        closedir (folder);
        return found;
    }

    juce::StringArray programsWithOpen (const struct stat& target)
    {
        juce::StringArray names;
        auto* processes = opendir ("/proc");

        if (processes == nullptr)
            return names;

        const auto self = juce::String ((int) getpid());

        while (auto* entry = readdir (processes))
        {
            const juce::String pid (entry->d_name);

            if (! pid.containsOnly ("0123456789") || pid == self)
                continue;

            auto processFolder = "/proc/" + pid;

            if (hasOpen (processFolder, target))
                names.addIfNotAlreadyThere (juce::File (processFolder + "/comm").loadFileAsString().trim());
        }

        closedir (processes);
        names.removeEmptyStrings();   // a process that ended while it was looked at
        return names;
    }
}

Platform::FileHolders holdersOf (const juce::File& file)
{
    // Non-blocking, so that a named pipe in the file's place does not wait for a writer.
    auto fd = open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);

    if (fd < 0)
        return {};   // missing or unreadable: nobody can be holding it against this process

    struct stat target;
    const bool inUse = fstat (fd, &target) == 0 && lockedByAnother (fd);
    close (fd);

    if (! inUse)
        return {};

    return { true, programsWithOpen (target) };
}

}   // namespace ZovAudio::InUse
