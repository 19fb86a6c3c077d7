// The stand-in reads the Unix owner and mode bits as Windows would name them: the superuser and
// its group are Administrators, another account "S-1-5-21-<uid>", a group's write bit Users
// (or Administrators for group 0), the others' write bit Everyone.
#include "FolderSecurity.h"

#include <sys/stat.h>
#include <unistd.h>

namespace ZovAudio::FolderSecurity
{

namespace
{
    const juce::String administrators ("S-1-5-32-544"), users ("S-1-5-32-545"), everyone ("S-1-1-0");

    juce::String accountFor (uid_t uid)
    {
        return uid == 0 ? administrators : "S-1-5-21-" + juce::String ((juce::int64) uid);
    }
}

std::optional<Platform::FolderAccess> accessOf (const juce::File& folder)
{
    struct stat info
    {
    };

    if (lstat (folder.getFullPathName().toRawUTF8(), &info) != 0 || ! S_ISDIR (info.st_mode))
        return std::nullopt;

    Platform::FolderAccess access;
    access.owner = accountFor (info.st_uid);
    access.runningAccount = accountFor (geteuid());

    if ((info.st_mode & S_IWUSR) != 0)
        access.writers.add (access.owner);

    if ((info.st_mode & S_IWGRP) != 0)
        access.writers.add (info.st_gid == 0 ? administrators : users);

    if ((info.st_mode & S_IWOTH) != 0)
        access.writers.add (everyone);

    return access;
}

bool protect (const juce::File& folder)
{
    return chmod (folder.getFullPathName().toRawUTF8(), 0755) == 0;
}

}   // namespace ZovAudio::FolderSecurity
