#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace ZovAudio
{

/** How the version this installer carries relates to the one already on the machine. */
enum class InstallKind
{
    firstInstall,   // nothing of the product is installed
    update,         // an older version is installed
    repair,         // the same version is installed
    downgrade,      // a newer version is installed: installed only when the user agrees
    replacement     // a version that cannot be compared with this one: installed as an update
};

// For tests only: the comparison installKindFor makes, checked on its own.
/** Compares two versions number by number ("1.10" is after "1.9", a missing part is 0):
    -1, 0 or 1 as `a` is before, the same as or after `b`. A version that is not dot-separated
    numbers can only be the same (the same text) or not: for two such that differ, nothing. */
std::optional<int> compareVersions (const juce::String& a, const juce::String& b);

/** What installing `offered` over `installed` ("" when nothing is installed) is. */
InstallKind installKindFor (const juce::String& installed, const juce::String& offered);

/** What a run will do, in a sentence: for the welcome page before INSTALL, and the log. */
juce::String describeInstall (const juce::String& appName, const juce::String& installed, const juce::String& offered);

}   // namespace ZovAudio
