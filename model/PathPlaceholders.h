#pragma once

#include <juce_core/juce_core.h>

namespace ZovAudio
{

/** Install paths may start with one of these; the worker swaps in the real folder. */
constexpr const char* userAppDataPlaceholder = "C:/__userAppDataDir__";
constexpr const char* commonAppDataPlaceholder = "C:/__commonAppDataDir__";

/** Replaces a leading "C:/__userAppDataDir__" (the user's roaming application data) or
    "C:/__commonAppDataDir__" (all users' application data) by that folder, written with "/".
    Any other path is left as it is. */
void resolvePathPlaceholders (juce::String& path);

}   // namespace ZovAudio
