/*
 * Checks how the installer restarts itself with administrator rights, against a platform that
 * records launches and starts nothing. Attempts that may ask the application to quit run in a
 * child process, which reports what happened through its exit code. The failing launch, which must
 * not ask to quit, is also run in the test's own process, where the system's message can be read.
 */
#include <gtest/gtest.h>

#include "ChildExit.h"
#include "EngineTestSupport.h"
#include "app/Elevation.h"

#include <juce_events/juce_events.h>

using namespace ZovAudio;

namespace
{
// What one relaunch attempt did, packed into an exit code so that it can be observed from
// a child process: asking the application to quit cannot be undone in this one.
enum Outcome
{
    // The values are single bits, so that they can be combined. Together they make 63, and with
    // the 64 that relaunchCase may add 127, which still fits the 8 bits of an exit code.
    quitAsked = 1,
    launched = 2,
    calledTrue = 4,
    calledFalse = 8,
    calledTwice = 16,
    callbackKept = 32
};

int relaunchOnce (Testing::PlatformWithFaults& platform)
{
    Platform::ScopedOverride use (platform);
    int outcome = 0, calls = 0;
    // The callback holds a copy of this pointer. A use count above 1 after the call means that
    // some copy of the callback is still kept.
    auto token = std::make_shared<int> (0);

    relaunchElevated ([&, token] (bool started) {
        outcome |= started ? calledTrue : calledFalse;
        ++calls;
    });

    if (calls > 1)
        outcome |= calledTwice;
    if (token.use_count() != 1)
        outcome |= callbackKept;
    if (! platform.launchedPaths.isEmpty())
        outcome |= launched;
    if (juce::MessageManager::getInstance()->hasStopMessageBeenSent())
        outcome |= quitAsked;
    return outcome;
}

// One case in a child process, 64 added for a launch of anything but the own path. The
// platform is gone when it returns, so that the child ends with nothing of the test left.
int relaunchCase (bool admin, const char* ownPath, Platform::LaunchResult result)
{
    Testing::PlatformWithFaults platform;
    platform.admin = admin;
    platform.ownPath = juce::String (ownPath);
    platform.launchResult = result;
    auto outcome = relaunchOnce (platform);
    // An empty list passes as well, since cases that launch nothing are valid; the launched bit
    // tells the two apart.
    return outcome | (platform.launchedPaths == juce::StringArray (ownPath) || platform.launchedPaths.isEmpty() ? 0 : 64);
}
}

TEST (Elevation, RelaunchReportsAndQuitsAsTheLaunchWent)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    using R = Platform::LaunchResult;

    struct Case
    {
        const char* what;
        bool admin;
        const char* ownPath;
        R result;
        int expected;
    };
    // A started copy gives 2 + 4 + 1 = 7, a refused prompt 2 + 8 + 1 = 11 and another failure 2 +
    // 8 = 10. The last two rows expect 0: no launch, no callback and no request to quit.
    const Case cases[] = {
        { "copy started", false, "C:\\Installer.exe", R::started, launched | calledTrue | quitAsked },
        { "prompt refused", false, "C:\\Installer.exe", R::cancelled, launched | calledFalse | quitAsked },
        { "other failure keeps running", false, "C:\\Installer.exe", R::failed, launched | calledFalse },
        { "already elevated", true, "C:\\Installer.exe", R::started, 0 },
        { "own path unknown", false, "", R::started, 0 },
    };

    for (auto& c : cases)
    {
        // The first argument is evaluated in the child, so the quit request is made there and the
        // test process goes on.
        EXPECT_EXIT (Testing::exitAfterShuttingDownJuce (relaunchCase (c.admin, c.ownPath, c.result)),
                     testing::ExitedWithCode (c.expected), "")
            << c.what;
    }
}

TEST (Elevation, AdminAnswerComesFromThePlatform)
{
    // Both answers are tried, so the test cannot pass just because the user running it happens to
    // have the expected rights.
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
    // The code comes from PlatformWithFaults, which gives 2 for a failed launch and 0 otherwise.
    EXPECT_NE (seen.systemErrorCode, 0);
    EXPECT_FALSE (juce::MessageManager::getInstance()->hasStopMessageBeenSent());
}
