#pragma once

#include <juce_core/juce_core.h>

#include <optional>

#include "InUseCheck.h"
#include "InstallPlan.h"
#include "../model/AppProperties.h"
#include "../model/RuntimeProperties.h"

namespace ZovAudio
{

/** The worker's pauses, in ms: each step's line stays readable on the installation page before
    the next one comes. Tests that need no reader pass none(). */
struct InstallationPauses
{
    int beforeInstalling = 1000, beforeEachObject = 300, aroundEachProgram = 500, beforeTheEntry = 500,
        afterAnEntryError = 2500, beforeTheResult = 1500, forTheLastLines = 500;

    static InstallationPauses none() { return { 0, 0, 0, 0, 0, 0, 0 }; }
};

/** The worker thread "ZovInstallerWorker": installs the plan made from the persisted tree's
    manifest copy (see InstallPlan) when it was created.
    The worker never writes the shared trees from its own thread: log lines, the error list and
    the final page change are posted to the message thread, guarded by weak references.
    Destroying it stops the thread (2000 ms, then by force). */
class Installation final : public juce::Thread
{
public:
    using Pauses = InstallationPauses;

    /** Works on the application's two shared trees: the "Manifest" child of the persisted one
        says what to install; the runtime one gets the log lines and the outcome. */
    Installation (juce::ValueTree persistedTree, juce::ValueTree runtimeTree, Pauses pauses = {});   // starts the thread
    ~Installation() override;

    /** Posts a log line to the message thread (any thread may call it): it becomes
        LastLogMessage and a line on standard output. */
    void log (const juce::String& message);

    RuntimeProperties runtimeProperties;
    AppProperties appProperties;
    const InstallPlan plan;   // made before the thread starts, never changed
    const Pauses pauses;
    juce::StringArray errors;

    /** Gets every log line as well, on the message thread (optional, set by the application). */
    std::function<void (const juce::String&)> onLogLine;

    /** How a run ended. */
    enum class Outcome
    {
        succeeded,
        failed,
        downgradeRefused,   // a newer version is installed and the user did not agree to replace it
        filesInUse,         // a program holds a file the run would replace: nothing was written
        notEnoughSpace,     // a volume has less room than the run needs: nothing was written
        restartNeeded       // installed; held files were replaced and their old copies go at the next restart
    };

    /** Headless runs, message thread: the run is over and its last lines are out. The
        application decides the exit code and ends the process (this worker goes with it). */
    std::function<void (Outcome)> onHeadlessFinished;

    /** Set by the run, before its outcome is posted, when it refused to start writing (a newer
        version installed, files in use); a run with errors otherwise failed. */
    std::optional<Outcome> refusal;

    /** Set by the run with its refusal when programs hold files it would replace. */
    juce::Array<HeldFile> heldFiles;

    /** Set by the run when it replaced a held file: a restart completes the installation. */
    bool restartNeeded = false;

    /** Posts the error list and the finishing step (the end of every complete run). */
    void postOutcome();

    void run() override;

private:
    /** LastLogMessage ("" first, so a repeated line still notifies) and standard output. */
    void showLogLine (const juce::String& message);

    /** Message thread: the result page (or the page of files in use) in a windowed run,
        onHeadlessFinished in a headless one. */
    void finish();

    JUCE_DECLARE_WEAK_REFERENCEABLE (Installation)
};


} // namespace ZovAudio
