#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "app/Elevation.h"

#include <juce_events/juce_events.h>

using namespace ZovAudio;

namespace
{
    // What one relaunch attempt did, packed into an exit code so that it can be observed from
    // a child process: asking the application to quit cannot be undone in this one.
    enum Outcome { quitAsked = 1, launched = 2, calledTrue = 4, calledFalse = 8, calledTwice = 16, callbackKept = 32 };

    int relaunchOnce (Testing::PlatformWithFaults& platform)
    {
        Platform::ScopedOverride use (platform);
        int outcome = 0, calls = 0;
        auto token = std::make_shared<int> (0);

        relaunchElevated ([&, token] (bool started)
        {
            outcome |= started ? calledTrue : calledFalse;
            ++calls;
        });

        if (calls > 1)                          outcome |= calledTwice;
        if (token.use_count() != 1)             outcome |= callbackKept;
        if (! platform.launchedPaths.isEmpty()) outcome |= launched;
        if (juce::MessageManager::getInstance()->hasStopMessageBeenSent()) outcome |= quitAsked;
        return outcome;
    }
}

TEST (Elevation, RelaunchReportsAndQuitsAsTheLaunchWent)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    using R = Platform::LaunchResult;

    struct Case { const char* what; bool admin; const char* ownPath; R result; int expected; };
    const Case cases[] = {
        { "copy started", false, "C:\\Installer.exe", R::started, launched | calledTrue | quitAsked },
        { "prompt refused", false, "C:\\Installer.exe", R::cancelled, launched | calledFalse | quitAsked },
        { "other failure keeps running", false, "C:\\Installer.exe", R::failed, launched | calledFalse },
        { "already elevated", true, "C:\\Installer.exe", R::started, 0 },
        { "own path unknown", false, "", R::started, 0 },
    };

    for (auto& c : cases)
    {
        EXPECT_EXIT ({
            Testing::PlatformWithFaults platform;
            platform.admin = c.admin;
            platform.ownPath = juce::String (c.ownPath);
            platform.launchResult = c.result;
            auto outcome = relaunchOnce (platform);
            std::exit (outcome | (platform.launchedPaths == juce::StringArray (c.ownPath) || platform.launchedPaths.isEmpty() ? 0 : 64));
        }, testing::ExitedWithCode (c.expected), "") << c.what;
    }
}

TEST (Elevation, AdminAnswerComesFromThePlatform)
{
    for (bool admin : { true, false })
    {
        Testing::PlatformWithFaults platform;
        platform.admin = admin;
        Platform::ScopedOverride use (platform);
        EXPECT_EQ (isRunningAsAdmin(), admin);
    }
}

TEST (Elevation, AFailedRelaunchCarriesTheSystemsMessageAndKeepsRunning)
{
    Testing::PlatformWithFaults platform;
    platform.admin = false;
    platform.ownPath = juce::String ("C:\\Installer.exe");
    platform.launchResult = Platform::LaunchResult::failed;
    platform.launchMessage = "Access is denied.";
    Platform::ScopedOverride use (platform);

    int calls = 0;
    RelaunchOutcome seen;
    relaunchElevated ([&] (const RelaunchOutcome& outcome) { seen = outcome; ++calls; });

    EXPECT_EQ (calls, 1);
    EXPECT_EQ (seen.result, RelaunchOutcome::failed);
    EXPECT_EQ (seen.systemMessage, "Access is denied.");
    EXPECT_NE (seen.systemErrorCode, 0);
    EXPECT_FALSE (juce::MessageManager::getInstance()->hasStopMessageBeenSent());
}
