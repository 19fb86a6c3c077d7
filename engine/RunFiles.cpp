#include "RunFiles.h"
#include "../platform/Platform.h"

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

bool RunFiles::replace (const juce::File& file, const juce::MemoryBlock& content)
{
    return Platform::get().writeOwnFile (file.getParentDirectory(), file, content) == Result::done;
}

bool RunFiles::replaceWithText (const juce::File& file, const juce::String& text)
{
    auto crlf = text.replace ("\r\n", "\n").replace ("\n", "\r\n");
    return replace (file, juce::MemoryBlock (crlf.toRawUTF8(), crlf.getNumBytesAsUTF8()));
}

}   // namespace ZovAudio
