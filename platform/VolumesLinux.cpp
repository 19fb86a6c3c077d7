// Linux stand-in: the volume is the mount point the folder lies under (the highest folder above
// it on the same device, found from its real path), its free space what statvfs grants a user
// without root's reserve.
#include "Volumes.h"

#include <cstdlib>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace ZovAudio::Volumes
{

namespace
{
    std::optional<juce::File> realPathOf (const juce::File& folder)
    {
        auto* real = realpath (folder.getFullPathName().toRawUTF8(), nullptr);

        if (real == nullptr)
            return std::nullopt;

        juce::File resolved (juce::String::fromUTF8 (real));
        std::free (real);
        return resolved;
    }

    bool sameDevice (const juce::File& folder, dev_t device)
    {
        struct stat info;
        return stat (folder.getFullPathName().toRawUTF8(), &info) == 0 && info.st_dev == device;
    }
}

std::optional<Platform::VolumeSpace> spaceOfFolder (const juce::File& folder)
{
    auto real = realPathOf (folder);
    struct stat info;
    struct statvfs space;

    if (! real || stat (real->getFullPathName().toRawUTF8(), &info) != 0
        || statvfs (real->getFullPathName().toRawUTF8(), &space) != 0)
        return std::nullopt;

    auto mountPoint = *real;

    while (mountPoint.getParentDirectory() != mountPoint && sameDevice (mountPoint.getParentDirectory(), info.st_dev))
        mountPoint = mountPoint.getParentDirectory();

    return Platform::VolumeSpace { mountPoint.getFullPathName(), (juce::int64) space.f_bavail * (juce::int64) space.f_frsize };
}

}   // namespace ZovAudio::Volumes
