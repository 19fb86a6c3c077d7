#include "Elevation.h"
#include "../platform/Platform.h"

#include <juce_events/juce_events.h>

namespace ZovAudio
{

bool isRunningAsAdmin()
{
    return Platform::get().isRunningAsAdmin();
}

void relaunchElevated (std::function<void (bool)> onResult)
{
    auto& platform = Platform::get();

    if (platform.isRunningAsAdmin())
        return;

    auto executable = platform.getOwnExecutablePath();

    if (executable.isEmpty())
        return;

    auto callback = std::move (onResult);

    switch (platform.launchElevated (executable))
    {
        case Platform::LaunchResult::started:
            if (callback) callback (true);
            juce::JUCEApplicationBase::quit();
            break;

        case Platform::LaunchResult::cancelled:
            if (callback) callback (false);
            juce::JUCEApplicationBase::quit();
            break;

        case Platform::LaunchResult::failed:
            if (callback) callback (false);
            break;
    }
}

} // namespace ZovAudio
