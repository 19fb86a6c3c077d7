#include "UserFolders.h"
#include "PathPlaceholders.h"
#include "PlugInFormats.h"

namespace ZovAudio
{

namespace
{
    /** The rest of `path` after `prefix` (a whole folder name), "" for the folder itself, or
        nothing when `path` does not start with it. */
    std::optional<juce::String> below (const juce::String& path, const juce::String& prefix)
    {
        if (path.equalsIgnoreCase (prefix))
            return juce::String();

        // The added slash keeps "C:/Program Files (x86)/X" from matching "C:/Program Files"; the
        // rest returned keeps its leading slash.
        if (path.startsWithIgnoreCase (prefix + "/"))
            return path.substring (prefix.length());

        return std::nullopt;
    }

    /** Whether a folder below Common Files (`belowCommonFiles`, "/Avid/Audio/Plug-Ins/Zov") lies
        in the machine folder of a plug-in format hosts read only machine-wide (AAX). */
    bool isMachineOnlyPlugInFolder (const juce::String& belowCommonFiles)
    {
        const juce::String commonFiles ("C:/Program Files/Common Files");

        for (auto& format : FolderRules::plugInFormats)
            if (format.userFolder == nullptr && below (format.machineFolder, commonFiles))
                if (below (belowCommonFiles, *below (format.machineFolder, commonFiles)))
                    return true;

        return false;
    }
}

std::optional<juce::String> userFolderFor (const juce::String& folderAsWritten)
{
    auto path = folderAsWritten.trim().replaceCharacter ('\\', '/');

    while (path.endsWithChar ('/') && path.length() > 3)
        path = path.dropLastCharacters (1);

    for (auto* own : { userAppDataPlaceholder, localAppDataPlaceholder, userProgramFilesCommonPlaceholder })
        if (below (path, own))
            return path;

    for (auto* programFiles : { "C:/Program Files", "C:/Program Files (x86)" })
    {
        if (auto common = below (path, juce::String (programFiles) + "/Common Files"))
        {
            if (isMachineOnlyPlugInFolder (*common))
                return std::nullopt;

            return userProgramFilesCommonPlaceholder + *common;
        }

        if (auto rest = below (path, programFiles); rest && rest->isNotEmpty())
            return localAppDataPlaceholder + juce::String ("/Programs") + *rest;
    }

    for (auto* shared : { commonAppDataPlaceholder, "C:/ProgramData" })
        if (auto rest = below (path, shared); rest && rest->isNotEmpty())
            return localAppDataPlaceholder + *rest;

    return std::nullopt;
}

}   // namespace ZovAudio
