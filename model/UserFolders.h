#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace ZovAudio
{

/** Where an object that goes to `folderAsWritten` for everyone on the computer goes when it is
    installed for the current user alone, written as a manifest writes folders:

    - "C:/Program Files/Common Files/X" (either view) becomes the user's own Common Files
      ("C:/__userProgramFilesCommonDir__/X"), where hosts look for per-user VST3 and CLAP
      plug-ins, except the machine folder of a plug-in format with no folder of the user's own
      (model/PlugInFormats.h: AAX, "…/Avid/Audio/Plug-Ins", which hosts read only machine-wide);
    - any other "C:/Program Files/X" or "C:/Program Files (x86)/X" becomes
      "C:/__localAppDataDir__/Programs/X";
    - "C:/__commonAppDataDir__/X" (or "C:/ProgramData/X") becomes "C:/__localAppDataDir__/X";
    - a folder already in the user's own profile ("C:/__userAppDataDir__/…",
      "C:/__localAppDataDir__/…", "C:/__userProgramFilesCommonDir__/…") stays as it is;
    - any other folder (another drive, "C:/Users/Public/…", "C:/Audio/…") has none.

    Letter case and "/" or "\" do not matter; the result is written with "/". */
std::optional<juce::String> userFolderFor (const juce::String& folderAsWritten);

}   // namespace ZovAudio
