// The volume a path lies on and its free space (see Platform::findVolumeSpace). Each side of the
// seam has its implementation (VolumesLinux.cpp, VolumesWin32.cpp); only platform/ uses it.
#pragma once

#include "Platform.h"

namespace ZovAudio::Volumes
{
/** The volume of the nearest existing folder at or above `path` (a folder not made yet lands on
    the volume of the folder it will be made in); nothing when not even its root exists. */
std::optional<Platform::VolumeSpace> spaceFor (const juce::File& path);

/** The volume of `folder`, an existing folder, and its free bytes for this process. */
std::optional<Platform::VolumeSpace> spaceOfFolder (const juce::File& folder);
}
