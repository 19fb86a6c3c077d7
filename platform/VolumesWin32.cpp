// Win32: the volume's path as the system names it ("C:\", or the folder a volume is mounted on)
// and the free bytes this process may use there, which a quota can make fewer than the disk's.
#include "LongPathsWin32.h"
#include "Volumes.h"

#include <windows.h>

#include <vector>

namespace ZovAudio::Volumes
{

std::optional<Platform::VolumeSpace> spaceOfFolder (const juce::File& folder)
{
    auto path = LongPaths::extended (folder);
    std::vector<WCHAR> volume ((size_t) path.length() + MAX_PATH);
    ULARGE_INTEGER available {};

    if (! GetVolumePathNameW (path.toWideCharPointer(), volume.data(), (DWORD) volume.size())
        || ! GetDiskFreeSpaceExW (path.toWideCharPointer(), &available, nullptr, nullptr))
        return std::nullopt;

    return Platform::VolumeSpace { LongPaths::ordinary (juce::String (volume.data())), (juce::int64) available.QuadPart };
}

}   // namespace ZovAudio::Volumes
