#include "Installation.h"
#include "InstallationRun.h"
#include "../platform/Platform.h"

#include <iostream>

namespace ZovAudio
{

Installation::Installation (juce::ValueTree persistedTree, juce::ValueTree runtimeTree, Pauses workerPauses)
    : juce::Thread ("ZovInstallerWorker"),
      plan (InstallPlan::fromSavedChoices (persistedTree)),
      pauses (workerPauses)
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
            showLogLine (RuntimeProperties::restartToCompleteText);
    }
    else
    {
        showLogLine ("Installation finished with errors.");
        showLogLine (errors.joinIntoString ("\n"));
    }

    const bool headless = runtimeProperties.getBool (Ids::RunningHeadless);

    if (headless)
    {
        showLogLine (succeeded ? "Exiting Installer..." : "Exiting...");
        std::cout.flush();
    }

    // A moment for the last lines before the result page or the end, on a timer: the message
    // thread goes on drawing and answering meanwhile.
    juce::WeakReference<Installation> weakThis (this);

    juce::Timer::callAfterDelay (pauses.forTheLastLines, [weakThis, headless, outcome] {
        auto* self = weakThis.get();

        if (self == nullptr)
            return;

        if (headless)
        {
            if (self->onHeadlessFinished)
                self->onHeadlessFinished (outcome);

            return;
        }

        // Files in use are not the end: the user closes the program and tries again.
        if (outcome == Outcome::filesInUse)
        {
            self->runtimeProperties.setFilesInUse (inUseMessagesForRetry (self->heldFiles));
            self->appProperties.setNextPage (AppProperties::FilesInUse);
        }
        else
        {
            self->runtimeProperties.setRestartNeeded (outcome == Outcome::restartNeeded);
            self->appProperties.setNextPage (AppProperties::Result);
        }

        self->runtimeProperties.toggleChangePage();
    });
}

//==============================================================================
void Installation::run()
{
    InstallationRun (*this).perform();
}

} // namespace ZovAudio
