#pragma once

#include <juce_core/juce_core.h>

namespace ZovAudio::Checks
{

/** The variable through which the checks tell a started copy where to report. */
constexpr const wchar_t* markerVariable = L"ZOV_CHECKS_MARKER";

/** When this process is such a copy: writes its own path (as the platform sees it), its
    number of command-line arguments and then each argument as Windows splits the command line
    (CommandLineToArgvW), one a line, into the marker file and returns true. */
bool reportIfStartedAsCopy();

}   // namespace ZovAudio::Checks
