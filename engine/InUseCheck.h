#pragma once

#include <juce_core/juce_core.h>

namespace ZovAudio
{

/** A file the run would replace or remove that another program holds (a DAW with the plug-in
    loaded), with the programs the system names. */
struct HeldFile
{
    juce::String path;            // native
    juce::StringArray programs;   // may be empty: the system did not say
};

/** The files of `paths` (native) that exist and that another program holds. Asked before
    anything is written, so that a run never replaces half of a plug-in a DAW still has. */
juce::Array<HeldFile> findHeldFiles (const juce::StringArray& paths);

/** "Quorvex Light.vst3 is in use by Ableton Live.exe. Close it, then run the installer again."
    (`then` says what comes after closing it). */
juce::String inUseMessage (const HeldFile& held, const juce::String& then = "run the installer again");

}   // namespace ZovAudio
