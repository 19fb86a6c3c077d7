#pragma once

#include "InstallationRun.h"
#include "../model/RuntimeProperties.h"

namespace ZovAudio
{

/** The worker thread "ZovInstallerWorker": runs one installation (runInstallation) with the
    inputs it was made with. It never writes the shared tree from its own thread: log lines, the
    error list and the outcome are posted to the message thread, guarded by a weak reference.
    Destroying it stops the thread (2000 ms, then by force). */
class Installation final : public juce::Thread,
                           private InstallationHost
{
public:
    /** Message thread: the run is over and its last lines are out; not called for a run that
        was stopped. */
    using Finished = std::function<void (const InstallationOutcome&)>;

    /** Log lines and the error list go to `runtimeTree`. Starts the thread. */
    Installation (InstallationInputs inputs, juce::ValueTree runtimeTree, Finished onFinished);
    ~Installation() override;

    /** Gets every log line as well, on the message thread (optional, set by the application
        before any line can arrive). */
    std::function<void (const juce::String&)> onLogLine;

    void run() override;

    /** The closing line that says where an object went: "Installed NAME in FOLDER". */
    static juce::String installedLine (const InstalledObject& object);

private:
    void log (const juce::String& message) override;
    bool shouldStop() override { return threadShouldExit(); }
    void pause (int milliseconds) override { wait (milliseconds); }

    /** LastLogMessage ("" first, so a repeated line still notifies) and standard output. */
    void showLogLine (const juce::String& message);

    /** Message thread: the error list, the closing lines, then onFinished. */
    void finish (const InstallationOutcome& outcome);

    InstallationInputs inputs;   // handed to the run on its thread
    const int pauseForTheLastLines;
    RuntimeProperties runtimeProperties;
    Finished onFinished;

    JUCE_DECLARE_WEAK_REFERENCEABLE (Installation)
};

}   // namespace ZovAudio
