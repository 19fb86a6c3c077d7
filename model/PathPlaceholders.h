#pragma once

#include "FolderRules.h"

#include <juce_core/juce_core.h>

namespace ZovAudio
{

// Install paths may start with one of the placeholders (userAppDataPlaceholder,
// commonAppDataPlaceholder, localAppDataPlaceholder, userProgramFilesCommonPlaceholder); the
// worker swaps in the real folder. They are written in model/FolderRules.json, which the
// configure step's checks read too.

/** Replaces a leading "C:/__userAppDataDir__" (the user's roaming application data),
    "C:/__commonAppDataDir__" (all users' application data), "C:/__localAppDataDir__" (the user's
    local application data) or "C:/__userProgramFilesCommonDir__" (the user's own "Common Files",
    where per-user plug-ins go) by that folder, written with "/". Any other path is left as it is. */
void resolvePathPlaceholders (juce::String& path);

}   // namespace ZovAudio
