// The stand-in's file system has no MAX_PATH: juce::File itself.
#include "Disk.h"

namespace ZovAudio::Disk
{

bool exists (const juce::File& path) { return path.exists(); }
bool isFile (const juce::File& path) { return path.existsAsFile(); }
bool isFolder (const juce::File& path) { return path.isDirectory(); }
bool isLink (const juce::File& path) { return path.isSymbolicLink(); }

juce::Array<juce::File> childrenOf (const juce::File& folder, bool recursive)
{
    return folder.findChildFiles (juce::File::findFilesAndDirectories, recursive, "*", juce::File::FollowSymlinks::no);
}

juce::int64 sizeOf (const juce::File& file) { return file.getSize(); }
juce::String textOf (const juce::File& file) { return file.loadFileAsString(); }

std::unique_ptr<juce::InputStream> openForReading (const juce::File& file)
{
    auto in = std::make_unique<juce::FileInputStream> (file);
    return in->openedOk() ? std::move (in) : nullptr;
}

bool makeFolder (const juce::File& folder) { return folder.createDirectory().wasOk(); }
bool remove (const juce::File& path) { return path.deleteFile(); }

}   // namespace ZovAudio::Disk
