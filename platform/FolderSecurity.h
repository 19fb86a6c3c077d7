// Who may change a folder, and an access list for a folder the run made (see
// Platform::folderAccess). Each side of the seam has its implementation (FolderSecurityLinux.cpp,
// FolderSecurityWin32.cpp); only platform/ uses it.
#pragma once

#include "Platform.h"

namespace ZovAudio::FolderSecurity
{
std::optional<Platform::FolderAccess> accessOf (const juce::File& folder);
bool protect (const juce::File& folder);
}
