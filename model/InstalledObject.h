#pragma once

#include <juce_core/juce_core.h>

namespace ZovAudio
{

/** Where an installed object is now, in native paths ("C:\\..."): what a user looks for (its
    file, its bundle, a nested archive's unpacked folder) and the folder that holds it. */
struct InstalledObject
{
    juce::String name;
    juce::String folder;
    juce::String item;   // "" when the object unpacked into several items: then only the folder

    bool operator== (const InstalledObject& other) const
    {
        return name == other.name && folder == other.folder && item == other.item;
    }
};

}   // namespace ZovAudio
