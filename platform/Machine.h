// What this machine is and where its plug-in hosts look (see Platform::vst3FoldersHostsScan).
// Each side of the seam has its implementation (MachineLinux.cpp, MachineWin32.cpp); only
// platform/ uses it.
#pragma once

#include "Platform.h"

namespace ZovAudio::Machine
{
/** The machine's and the user's VST3 folders, native ("C:\\...\\VST3"). */
juce::StringArray vst3FoldersHostsScan();
}
