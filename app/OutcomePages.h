#pragma once

#include "../engine/InstallationOutcome.h"
#include "../model/AppProperties.h"
#include "../model/RuntimeProperties.h"

namespace ZovAudio
{

/** What the window shows for how an installation ended. */
namespace OutcomePages
{
    /** The page of files in use (the user closes the program and presses Retry) or the result
        page (with its note when a restart completes the installation), then the page change. */
    void show (const InstallationOutcome& outcome, AppProperties& app, RuntimeProperties& runtime);

    /** The lines of the page of files in use, which has a Retry button. */
    juce::StringArray filesInUseLines (const juce::Array<HeldFile>& held);
}

}   // namespace ZovAudio
