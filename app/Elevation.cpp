#include "Elevation.h"
#include "../platform/Platform.h"

#include <juce_events/juce_events.h>

namespace ZovAudio
{

bool isRunningAsAdmin()
{
    return Platform::get().isRunningAsAdmin();
}

namespace
{
    RelaunchOutcome::Result resultOf (Platform::LaunchResult result)
    {
        switch (result)
        {
            case Platform::LaunchResult::started: return RelaunchOutcome::started;
            case Platform::LaunchResult::cancelled: return RelaunchOutcome::cancelled;
            case Platform::LaunchResult::failed: break;
        }

        return RelaunchOutcome::failed;
    }
}

void relaunchElevated (std::function<void (const RelaunchOutcome&)> onOutcome, const juce::StringArray& arguments)
{
    auto& platform = Platform::get();

    if (platform.isRunningAsAdmin())
        return;

    auto executable = platform.getOwnExecutablePath();

    if (executable.isEmpty())
        return;

    // A local is destroyed before the function returns, whereas a by-value parameter may live
    // until the end of the caller's full expression.
    auto callback = std::move (onOutcome);
    auto launch = platform.launchElevated (executable, arguments);

    RelaunchOutcome outcome;
    outcome.result = resultOf (launch.result);

    if (outcome.result == RelaunchOutcome::failed)
    {
        outcome.systemMessage = launch.systemMessage;
        outcome.systemErrorCode = launch.systemErrorCode;
    }

    if (callback)
        callback (outcome);

    if (outcome.result != RelaunchOutcome::failed)
        juce::JUCEApplicationBase::quit();
}

void relaunchElevated (std::function<void (bool)> onResult, const juce::StringArray& arguments)
{
    auto callback = std::move (onResult);

    // Capturing by reference holds because the call below uses the lambda before it returns.
    auto tellWhetherStarted = [&callback] (const RelaunchOutcome& outcome) {
        if (callback)
            callback (outcome.wasStarted());
    };

    // The lambda takes a RelaunchOutcome, which a bool does not convert to, so this picks the
    // other overload and does not recurse.
    relaunchElevated (tellWhetherStarted, arguments);
}

}   // namespace ZovAudio
