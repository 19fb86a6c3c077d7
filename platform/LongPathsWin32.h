#pragma once

#include <juce_core/juce_core.h>

namespace ZovAudio::LongPaths
{

/** A full path in the extended-length form every Win32 file call takes past MAX_PATH:
    "C:\..." becomes "\\?\C:\...", "\\server\share\..." becomes "\\?\UNC\server\share\...".
    That form is passed to the file system as it is, so the path is normalised first: "/" is
    "\", and empty, "." and ".." names are resolved. A path already in that form, a device path
    ("\\.\...") or one that is not full is given back as it is. For the system's calls only: what
    a user reads (a log line, a message) stays in the ordinary form. */
juce::String extended (const juce::String& path);

inline juce::String extended (const juce::File& file) { return extended (file.getFullPathName()); }

/** A path the system gave back in the extended-length or NT form ("\\?\C:\...", "\??\C:\...",
    "\\?\UNC\server\...") in the ordinary one ("C:\...", "\\server\..."); any other as it is. */
juce::String ordinary (const juce::String& path);

/** The path the system opened for a handle (GetFinalPathNameByHandleW, normalised, with its drive
    letter), ordinary; "" when it cannot say. Wine 8 cannot say past MAX_PATH: there the object's
    own name stands in. */
juce::String finalPathOf (void* handle);

}   // namespace ZovAudio::LongPaths
