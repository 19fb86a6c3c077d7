#include "Platform.h"
#include "FileManager.h"
#include "LockFiles.h"
#include "Machine.h"
#include "OwnFiles.h"

namespace ZovAudio
{

// Not owned: the replacement has to outlive its ScopedOverride. No lock guards it, so swap it only
// while no other thread calls get().
static Platform* overridePlatform = nullptr;

Platform& Platform::get()
{
    return overridePlatform != nullptr ? *overridePlatform : native();
}

Platform::OwnFileResult Platform::readOwnFile (const juce::File& root, const juce::File& file, juce::int64 maxBytes,
                                               juce::MemoryBlock& content)
{
    return OwnFiles::read (root, file, maxBytes, content);
}

Platform::OwnFileResult Platform::writeOwnFile (const juce::File& root, const juce::File& file, const juce::MemoryBlock& content)
{
    return OwnFiles::write (root, file, content);
}

Platform::OwnFileResult Platform::deleteOwnFile (const juce::File& root, const juce::File& file)
{
    return OwnFiles::remove (root, file);
}

Platform::OwnFileResult Platform::moveOwnFile (const juce::File& root, const juce::File& from, const juce::File& to)
{
    // The last argument tells the shared move whether a file (false) or a folder (true) is
    // expected.
    return OwnFiles::move (root, from, to, false);
}

Platform::OwnFileResult Platform::moveOwnFolder (const juce::File& root, const juce::File& from, const juce::File& to)
{
    return OwnFiles::move (root, from, to, true);
}

bool Platform::leadsThroughLink (const juce::File& root, const juce::File& path)
{
    return OwnFiles::leadsThroughLink (root, path);
}

juce::String Platform::resolvedPathOf (const juce::File& path)
{
    auto resolved = OwnFiles::resolvedPath (path);
    // An empty File means the path could not be resolved. nativePathOf is virtual, so a
    // replacement's own spelling applies; the Linux build turns drive_c/Temp under its drives root
    // into C:\Temp.
    return resolved == juce::File() ? juce::String() : nativePathOf (resolved);
}

Platform::LockAttempt Platform::holdLockFile (const juce::File& file)
{
    return LockFiles::hold (file);
}

juce::StringArray Platform::vst3FoldersHostsScan()
{
    return Machine::vst3FoldersHostsScan();
}

juce::String Platform::nativeMachine()
{
    return Machine::nativeMachine();
}

juce::String Platform::fileManagerCommand (const juce::String& folder, const juce::String& item)
{
    return FileManager::commandFor (folder, item);
}

bool Platform::startProgram (const juce::String& commandLine)
{
    return FileManager::start (commandLine);
}

Platform::ScopedOverride::ScopedOverride (Platform& replacement)
    : previous (overridePlatform)
{
    overridePlatform = &replacement;
}

Platform::ScopedOverride::~ScopedOverride()
{
    // Overrides nest if destroyed in reverse order: with A then B in place, ending B brings back
    // A, and ending A brings back null, hence native().
    overridePlatform = previous;
}

}   // namespace ZovAudio
