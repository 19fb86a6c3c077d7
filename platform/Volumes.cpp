#include "Volumes.h"

namespace ZovAudio::Volumes
{

std::optional<Platform::VolumeSpace> spaceFor (const juce::File& path)
{
    for (auto folder = path;; folder = folder.getParentDirectory())
    {
        if (folder.isDirectory())
            return spaceOfFolder (folder);

        if (folder.getParentDirectory() == folder)
            return std::nullopt;   // a root that is not there: a drive letter without a drive
    }
}

}   // namespace ZovAudio::Volumes
