#pragma once

#include <juce_core/juce_core.h>
#include <functional>

namespace ZovAudio
{

/** True when the process runs with administrator rights (elevated under User Account Control). */
bool isRunningAsAdmin();

/** How an elevated relaunch went, for an application that tells the user about a failure. */
struct RelaunchOutcome
{
    enum Result
    {
        started,
        cancelled,
        failed
    };

    Result result = failed;

    /** Only for `failed`: the system's own text for the error, in the user's language (on
        Windows FormatMessageW's, e.g. "File not found."), and its code. Empty otherwise:
        a refused prompt is the user's choice, not an error. */
    juce::String systemMessage;
    int systemErrorCode = 0;

    bool wasStarted() const { return result == started; }
};

/** Starts an elevated copy of this executable with these arguments. onOutcome is called once
    with what happened; after a start or a refused prompt the application is asked to quit,
    after any other failure it keeps running (so that the user can be told and try again).
    Does nothing (and calls nothing) when the process is already elevated or its own path is
    unknown. The callback is released before the function returns. */
void relaunchElevated (std::function<void (const RelaunchOutcome&)> onOutcome, const juce::StringArray& arguments = {});

/** As above, with only whether the copy was started. */
void relaunchElevated (std::function<void (bool)> onResult, const juce::StringArray& arguments = {});

}   // namespace ZovAudio
