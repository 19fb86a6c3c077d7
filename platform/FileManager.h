// The system's file manager, shown on an installed item (see Platform::fileManagerCommand).
// Each side of the seam has its implementation (FileManagerLinux.cpp, FileManagerWin32.cpp);
// only platform/ uses it.
#pragma once

#include "Platform.h"

namespace ZovAudio::FileManager
{
/** The command line that shows `item` selected in `folder`, or `folder` alone when `item` is "". */
juce::String commandFor (const juce::String& folder, const juce::String& item);

/** Starts the command line as a program of its own; false when it could not be started. */
bool start (const juce::String& commandLine);
}
