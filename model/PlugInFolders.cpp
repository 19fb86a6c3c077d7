/*
 * Compares plug-in paths purely as text, without looking at the disk.
 */
#include "PlugInFolders.h"

namespace ZovAudio
{

namespace
{
    juce::String comparable (const juce::String& folder)
    {
        // "C:/VST3/" and "c:\VST3" both become "c:\vst3".
        return folder.replaceCharacter ('/', '\\').trimCharactersAtEnd ("\\").toLowerCase();
    }
}

bool isVst3PlugIn (const ManifestObject& object)
{
    // End slashes go first, so a bundle folder written "Synth.vst3/" counts as well.
    return object.objectPath.trimCharactersAtEnd ("/\\").endsWithIgnoreCase (".vst3");
}

bool isAmongFolders (const juce::String& folder, const juce::StringArray& folders)
{
    for (auto& candidate : folders)
        if (comparable (candidate) == comparable (folder))
            return true;

    return false;
}

}   // namespace ZovAudio
