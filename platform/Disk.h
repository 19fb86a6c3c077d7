#pragma once

#include <juce_core/juce_core.h>

namespace ZovAudio::Disk
{

// What is at a path on disk, and folders made and removed, in juce::File's own terms, past
// MAX_PATH too. JUCE's Windows side hands the system plain paths, which it refuses past 260
// characters unless long paths are switched on for the whole machine; DiskWin32.cpp gives them
// in the extended-length form. The run's destinations and its own names are looked at through
// these (DiskLinux.cpp: juce::File itself).

bool exists (const juce::File&);     // anything there (a link: what it is itself)
bool isFile (const juce::File&);     // there and no folder: juce::File::existsAsFile
bool isFolder (const juce::File&);   // juce::File::isDirectory
bool isLink (const juce::File&);     // a symbolic link, junction or other reparse point

/** The files and folders in `folder`, those in its subfolders too when `recursive`; no link
    to a folder is followed. */
juce::Array<juce::File> childrenOf (const juce::File& folder, bool recursive);

/** The file's size in bytes; 0 when there is none. */
juce::int64 sizeOf (const juce::File& file);

/** The file's text as juce::File::loadFileAsString reads it (UTF-8, or UTF-16 after its byte
    order mark); "" when it cannot be read. */
juce::String textOf (const juce::File& file);

/** The file opened for reading, as juce::FileInputStream does (seekable); null when it cannot be. */
std::unique_ptr<juce::InputStream> openForReading (const juce::File& file);

/** Makes the folder and those above it that are missing; true when it is there. */
bool makeFolder (const juce::File& folder);

/** Removes a file, or a folder that is empty; true when it is gone (also when it was never there). */
bool remove (const juce::File& path);

}   // namespace ZovAudio::Disk
