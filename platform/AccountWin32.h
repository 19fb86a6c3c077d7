#pragma once

#include <juce_core/juce_core.h>

namespace ZovAudio
{

/** The account this process runs as, as a SID string ("S-1-5-21-…"); "" when the system does not
    tell. The folder checks compare access entries with it, and the lock file grants it access. */
juce::String runningAccountSid();

}   // namespace ZovAudio
