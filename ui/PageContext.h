#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace Installer
{

/** What the pages need from the application: the two shared trees, the manifest as shipped and
    where the properties file lives. Pages talk to the rest of the installer only through these. */
struct PageContext
{
    juce::ValueTree persistedTree;    // "AppProperties", written to the properties file
    juce::ValueTree runtimeTree;      // "RuntimeProperties", in memory only
    juce::ValueTree manifestTree;     // the embedded manifest, never changed
    juce::File propertiesFile;        // the licence is written beside it
};

} // namespace Installer
