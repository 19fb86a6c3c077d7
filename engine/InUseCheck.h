#pragma once

#include "InstallPlan.h"
#include "InstallRecord.h"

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

/** What a run of `plan` overwrites or removes (native paths): the plain files it writes, and
    whatever the installed version's record has of the objects it writes again or that this
    version no longer has. */
juce::StringArray filesReplacedBy (const InstallPlan& plan, const InstallRecord& installed);

/** The held files of a run of `plan` over what this machine has installed: asked by the copy
    without rights before it asks for them, and again by the copy with rights. */
juce::Array<HeldFile> findHeldFilesFor (const InstallPlan& plan);

/** "Quorvex Light.vst3 is in use by Ableton Live.exe. Close it, then run the installer again."
    (`then` says what comes after closing it). */
juce::String inUseMessage (const HeldFile& held, const juce::String& then = "run the installer again");

/** The messages of the window's page of files in use, which has a Retry button. */
juce::StringArray inUseMessagesForRetry (const juce::Array<HeldFile>& held);

}   // namespace ZovAudio
