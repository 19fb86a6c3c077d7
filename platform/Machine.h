// What this machine is and where its plug-in hosts look (see Platform::vst3FoldersHostsScan).
// Each side of the seam has its implementation (MachineLinux.cpp, MachineWin32.cpp); only
// platform/ uses it.
#pragma once

#include "Platform.h"

namespace ZovAudio::Machine
{
/** The machine's and the user's VST3 folders, native ("C:\\...\\VST3"). */
juce::StringArray vst3FoldersHostsScan();

/** The machine's own architecture ("x64", "arm64", "x86", "unknown"). */
juce::String nativeMachine();

#if JUCE_WINDOWS
/** What IsWow64Process2 says of the machine, or nothing where the system has no such call. */
std::optional<juce::String> nativeMachineFromIsWow64Process2();
#endif
}
