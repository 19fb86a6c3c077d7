#pragma once

#include "ManifestProperties.h"

namespace ZovAudio
{

/** A VST3 plug-in ("*.vst3"): hosts find it only in the VST3 folders they scan by themselves. */
bool isVst3PlugIn (const ManifestObject& object);

/** Whether `folder` ("C:/..." or "C:\\...") is one of `folders`, letter case, the kind of slash
    and a last one aside, as Windows compares paths. */
bool isAmongFolders (const juce::String& folder, const juce::StringArray& folders);

/** What the welcome page says beside a VST3 folder that hosts do not scan by themselves. */
inline constexpr const char* vst3FolderNotScannedText = "Hosts do not look here by themselves: add this folder to your host's VST3 folders";

}   // namespace ZovAudio
