#pragma once

#include "../engine/Installation.h"

namespace ZovAudio
{

/** The worker's pauses for this run. They keep each step's line readable on the installation
    page; the checks that read only the log and the files (and never the page while it installs)
    leave them out with the environment variable ZOV_WORKER_PAUSES=none. Anything else, or no
    such variable, gives the full pauses. */
namespace WorkerPauses
{
    /** The pauses that ZOV_WORKER_PAUSES asks for. */
    InstallationPauses forThisRun();

    /** The pauses that this value of ZOV_WORKER_PAUSES asks for. */
    InstallationPauses fromSetting (const juce::String& setting);
}

}   // namespace ZovAudio
