// The lock file one installation holds while it runs (see Platform::holdLockFile). Each side of
// the seam has its implementation (LockFilesLinux.cpp, LockFilesWin32.cpp); only platform/ uses it.
#pragma once

#include "Platform.h"

namespace ZovAudio::LockFiles
{
/** What a lock file holds when a run made it: a file at the name with other bytes is someone
    else's, and stays as it is. */
inline constexpr const char* marker = "Held while an installation runs.\r\n";

Platform::LockAttempt hold (const juce::File& file);
}
