#include "RunFiles.h"
#include "EmptyFolders.h"
#include "../platform/Platform.h"
#include "../platform/Disk.h"

namespace ZovAudio
{

using Result = Platform::OwnFileResult;

bool RunFiles::remove (const juce::File& file)
{
    return Platform::get().deleteOwnFile (file.getParentDirectory(), file) != Result::refused;
}

bool RunFiles::move (const juce::File& from, const juce::File& to)
{
    return Platform::get().moveOwnFile (from.getParentDirectory(), from, to) == Result::done;
}

bool RunFiles::moveFolder (const juce::File& from, const juce::File& to)
{
    return Platform::get().moveOwnFolder (from.getParentDirectory(), from, to) == Result::done;
}

bool RunFiles::removeFolder (const juce::File& folder)
{
    auto& platform = Platform::get();

    if (platform.leadsThroughLink (folder.getParentDirectory(), folder) || ! Disk::isFolder (folder))
        return ! Disk::exists (folder) && ! Disk::isLink (folder);

    for (auto& child : Disk::childrenOf (folder, false))
    {
        if (platform.leadsThroughLink (folder, child))
            continue;

        if (Disk::isFolder (child))
            removeFolder (child);
        else
            remove (child);
    }

    return EmptyFolders::removeIfEmpty (folder);
}

bool RunFiles::replace (const juce::File& file, const juce::MemoryBlock& content)
{
    return Platform::get().writeOwnFile (file.getParentDirectory(), file, content) == Result::done;
}

bool RunFiles::replaceWithText (const juce::File& file, const juce::String& text)
{
    // Existing pairs are reduced first, or "a\r\n" would become "a\r\r\n".
    auto crlf = text.replace ("\r\n", "\n").replace ("\n", "\r\n");
    return replace (file, juce::MemoryBlock (crlf.toRawUTF8(), crlf.getNumBytesAsUTF8()));
}

bool RunFiles::makeFolder (const juce::File& folder)
{
    return Disk::makeFolder (folder);
}

bool RunFiles::removeAtNextRestart (const juce::File& file)
{
    return Platform::get().deleteAtNextRestart (file);
}

}   // namespace ZovAudio
