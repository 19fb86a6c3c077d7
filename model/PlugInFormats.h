#pragma once

#include "ManifestProperties.h"
#include "FolderRules.h"

namespace ZovAudio
{

/** A plug-in format as Windows hosts find it: its name, the ending of its file or bundle
    (".vst3"), the folder everyone's plug-ins of it go to ("C:/Program Files/Common Files/VST3"),
    the user's own folder for it (nullptr: none, hosts read it machine-wide only) and whether
    hosts scan that folder by themselves. The rows are model/FolderRules.json's "plugInFormats",
    which the configure step's checks read too (tools/folder_rules.py); the folders other
    products share and the users' own folders follow from them. */
using PlugInFormat = FolderRules::PlugInFormatRow;

/** The format of the object at `objectPath` ("Quorvex Light.vst3", "Bundle.aaxplugin/"), by
    its ending in any letter case; nullptr for an object that is no plug-in. */
const PlugInFormat* plugInFormatOf (const juce::String& objectPath);

/** The format of that name ("VST3"); the table must hold it. */
const PlugInFormat& plugInFormatNamed (const char* name);

/** A VST3 plug-in ("*.vst3"): hosts find it only in the VST3 folders they scan by themselves. */
bool isVst3PlugIn (const ManifestObject& object);

/** Whether `folder` ("C:/..." or "C:\\...") is one of `folders`, letter case, the kind of slash
    and a last one aside, as Windows compares paths. */
bool isAmongFolders (const juce::String& folder, const juce::StringArray& folders);

/** What the welcome page says beside a VST3 folder that hosts do not scan by themselves. */
inline constexpr const char* vst3FolderNotScannedText = "Hosts do not look here by themselves: add this folder to your host's VST3 folders";

}   // namespace ZovAudio
