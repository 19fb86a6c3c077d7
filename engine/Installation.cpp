#include "Installation.h"

#include <iostream>

namespace ZovAudio
{

Installation::Installation (InstallationInputs runInputs, juce::ValueTree runtimeTree, Finished finished)
    : juce::Thread ("ZovInstallerWorker"),
      inputs (std::move (runInputs)),
      pauseForTheLastLines (inputs.pauses.forTheLastLines),
      onFinished (std::move (finished))
{
    runtimeProperties.setTree (runtimeTree);

    // Started last, once everything is in place, so the thread never sees a half-built worker.
    startThread();
}

Installation::~Installation()
{
    signalThreadShouldExit();
    stopThread (2000);
    masterReference.clear();
}

juce::String Installation::installedLine (const InstalledObject& object)
{
    return "Installed " + object.name + " in " + object.folder;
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

    juce::MessageManager::callAsync ([weakThis, message] {
        if (auto* self = weakThis.get())
            self->showLogLine (message);
    });
}

void Installation::run()
{
    auto outcome = runInstallation (std::move (inputs), *this);

    // A stopped run is the application closing: nothing more to show.
    if (outcome.kind == InstallationOutcome::Kind::stopped)
        return;

    juce::WeakReference<Installation> weakThis (this);

    juce::MessageManager::callAsync ([weakThis, outcome] {
        if (auto* self = weakThis.get())
            self->finish (outcome);
    });
}

void Installation::finish (const InstallationOutcome& outcome)
{
    runtimeProperties.setInstallationErrors (outcome.errors);

    // The closing lines are written here, on the message thread, rather than posted: a headless
    // run ends right after onFinished, before any posted call could run.
    if (outcome.succeeded())
    {
        showLogLine ("Installation finished successfully.");

        if (outcome.kind == InstallationOutcome::Kind::restartNeeded)
            showLogLine (RuntimeProperties::restartToCompleteText);

        // Where it went, for whoever reads the log later: "where is the plug-in?" is answered here.
        for (auto& object : outcome.installedObjects)
            showLogLine (installedLine (object));
    }
    else
    {
        showLogLine ("Installation finished with errors.");
        showLogLine (outcome.errors.joinIntoString ("\n"));
    }

    if (runtimeProperties.getBool (Ids::RunningHeadless))
    {
        showLogLine (outcome.succeeded() ? "Exiting Installer..." : "Exiting...");
        std::cout.flush();
    }

    // A moment for the last lines before the result page or the end, on a timer: the message
    // thread goes on drawing and answering meanwhile.
    juce::WeakReference<Installation> weakThis (this);

    juce::Timer::callAfterDelay (pauseForTheLastLines, [weakThis, outcome] {
        if (auto* self = weakThis.get(); self != nullptr && self->onFinished)
            self->onFinished (outcome);
    });
}

}   // namespace ZovAudio
