// The installer's own files below a folder that programs with the user's rights can change,
// used only where nothing on their way is a link (see Platform::readOwnFile). Each side of the
// seam has its implementation (OwnFilesLinux.cpp, OwnFilesWin32.cpp); only platform/ uses them.
#pragma once

#include "Platform.h"

namespace ZovAudio::OwnFiles
{
using Result = Platform::OwnFileResult;

Result read (const juce::File& root, const juce::File& file, juce::int64 maxBytes, juce::MemoryBlock& content);
Result write (const juce::File& root, const juce::File& file, const juce::MemoryBlock& content);
Result remove (const juce::File& root, const juce::File& file);
Result move (const juce::File& root, const juce::File& from, const juce::File& to, bool isFolder);
bool leadsThroughLink (const juce::File& root, const juce::File& path);

/** The path as the system resolves it (see Platform::resolvedPathOf), or none. */
juce::File resolvedPath (const juce::File& path);

/** `path` split into its nearest existing part and the names below it (see resolvedPath). */
juce::File nearestExisting (const juce::File& path, juce::StringArray& missingNames);

/** The names between `root` and `path` (empty when path is root), or nothing when path
        does not lie below root. */
std::optional<juce::StringArray> namesBelow (const juce::File& root, const juce::File& path);
}
