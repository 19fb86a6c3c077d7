#include "Installation.h"
#include "InstallationRun.h"
#include "../platform/Platform.h"

#include <iostream>

namespace ZovAudio
{

Installation::Installation (juce::ValueTree persistedTree, juce::ValueTree runtimeTree)
    : juce::Thread ("ZovInstallerWorker"),
      plan (InstallPlan::fromSavedChoices (persistedTree))
{
    runtimeProperties.setTree (runtimeTree);
    appProperties.setTree (persistedTree);

    // Started last, once everything is in place, so the thread never sees a half-built worker.
    startThread();
}

Installation::~Installation()
{
    signalThreadShouldExit();
    stopThread (2000);
    masterReference.clear();
}

void Installation::showLogLine (const juce::String& message)
{
    runtimeProperties.setString (Ids::LastLogMessage, {});
    runtimeProperties.setString (Ids::LastLogMessage, message);
    std::cout << message << std::endl;

    if (onLogLine)
        onLogLine (message);
}

void Installation::log (const juce::String& message)
{
    juce::WeakReference<Installation> weakThis (this);

    juce::MessageManager::callAsync ([weakThis, message]
    {
        if (auto* self = weakThis.get())
            self->showLogLine (message);
    });
}

void Installation::postOutcome()
{
    juce::WeakReference<Installation> weakThis (this);
    auto outcome = errors;

    juce::MessageManager::callAsync ([weakThis, outcome]
    {
        if (auto* self = weakThis.get())
            self->runtimeProperties.setInstallationErrors (outcome);
    });

    juce::MessageManager::callAsync ([weakThis]
    {
        if (auto* self = weakThis.get())
            self->finish();
    });
}

void Installation::finish()
{
    // The closing lines are written here, on the message thread, rather than posted: a
    // headless run ends below, before any posted call could run.
    const bool succeeded = errors.isEmpty();
    const auto outcome = ! succeeded     ? refusal.value_or (Outcome::failed)
                         : restartNeeded ? Outcome::restartNeeded
                                         : Outcome::succeeded;

    if (succeeded)
    {
        showLogLine ("Installation finished successfully.");

        if (restartNeeded)
            showLogLine ("Restart the computer to complete the installation: the old copies of the files in use are removed then.");
    }
    else
    {
        showLogLine ("Installation finished with errors.");
        showLogLine (errors.joinIntoString ("\n"));
    }

    if (runtimeProperties.getBool (Ids::RunningHeadless))
    {
        showLogLine (succeeded ? "Exiting Installer..." : "Exiting...");
        std::cout.flush();
        wait (500);

        // Ends the process, and this worker with it: nothing of `this` is used after.
        if (onHeadlessFinished)
            onHeadlessFinished (outcome);

        return;
    }

    wait (500);
    appProperties.setNextPage (AppProperties::Result);
    runtimeProperties.toggleChangePage();
}

//==============================================================================
void Installation::run()
{
    InstallationRun (*this).perform();
}

} // namespace ZovAudio
