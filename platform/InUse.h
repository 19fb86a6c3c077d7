// Who holds a file the installer is about to replace (see Platform::findHolders). Each side of the
// seam has its implementation (InUseLinux.cpp, InUseWin32.cpp); only platform/ uses it.
#pragma once

#include "Platform.h"

namespace ZovAudio::InUse
{
Platform::FileHolders holdersOf (const juce::File& file);
}
