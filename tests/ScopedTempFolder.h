#pragma once

#include <juce_core/juce_core.h>

namespace ZovAudio::Testing
{

/** A fresh folder that goes away with everything in it. */
struct ScopedTempFolder
{
    ScopedTempFolder() { folder.createDirectory(); }
    ~ScopedTempFolder() { folder.deleteRecursively(); }
    juce::File child (const char* path) const { return folder.getChildFile (path); }

    juce::File folder = juce::File::createTempFile ("zov");
};

}   // namespace ZovAudio::Testing
