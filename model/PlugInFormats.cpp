/*
 * Looks up rows of the plug-in format table by file ending or by name, and compares folders in one
 * normalised spelling.
 */
#include "PlugInFormats.h"

namespace ZovAudio
{

namespace
{
    juce::String comparable (const juce::String& folder)
    {
        // Both sides of a comparison pass through here: "C:/VST3/" becomes "c:\vst3".
        return folder.replaceCharacter ('/', '\\').trimCharactersAtEnd ("\\").toLowerCase();
    }
}

const PlugInFormat* plugInFormatOf (const juce::String& objectPath)
{
    // With its last slash still on, "Bundle.aaxplugin/" would not match the ending ".aaxplugin".
    auto path = objectPath.trimCharactersAtEnd ("/\\");

    for (auto& format : FolderRules::plugInFormats)
        if (path.endsWithIgnoreCase (format.bundleEnding))
            return &format;

    return nullptr;
}

const PlugInFormat& plugInFormatNamed (const char* name)
{
    for (auto& format : FolderRules::plugInFormats)
        if (juce::String (format.name) == name)
            return format;

    jassertfalse;
    return FolderRules::plugInFormats[0];
}

bool isVst3PlugIn (const ManifestObject& object)
{
    // Both calls point into the same table, so equal addresses mean the same row; nullptr matches
    // none.
    return plugInFormatOf (object.objectPath) == &plugInFormatNamed ("VST3");
}

bool isAmongFolders (const juce::String& folder, const juce::StringArray& folders)
{
    for (auto& candidate : folders)
        if (comparable (candidate) == comparable (folder))
            return true;

    return false;
}

}   // namespace ZovAudio
