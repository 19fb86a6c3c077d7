/*
 * Chooses the worker's pauses from an environment variable; the comparison is case-sensitive, so
 * "None" still gives the full pauses.
 */
#include "WorkerPauses.h"

namespace ZovAudio::WorkerPauses
{

InstallationPauses forThisRun()
{
    return fromSetting (juce::SystemStats::getEnvironmentVariable ("ZOV_WORKER_PAUSES", {}));
}

InstallationPauses fromSetting (const juce::String& setting)
{
    return setting == "none" ? InstallationPauses::none() : InstallationPauses {};
}

}   // namespace ZovAudio::WorkerPauses
