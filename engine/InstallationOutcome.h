#pragma once

#include "InUseCheck.h"
#include "../model/InstalledObject.h"

namespace ZovAudio
{

/** How an installation run ended, for the application to turn into a page or an exit code. */
struct InstallationOutcome
{
    enum class Kind
    {
        succeeded,
        restartNeeded,                // installed; held files were replaced and their old copies go at the next restart
        failed,                       // see nothingChanged
        downgradeRefused,             // a newer version is installed and the user did not agree to replace it
        filesInUse,                   // a program holds a file the run would replace: nothing was written
        notEnoughSpace,               // a volume has less room than the run needs: nothing was written
        anotherInstallationRunning,   // another run of the product holds its lock: nothing was written
        stopped                       // the run was asked to stop (the application is closing): nothing to show
    };

    Kind kind = Kind::succeeded;

    /** What went wrong, one entry each, for the result page; empty when it succeeded. */
    juce::StringArray errors;

    /** The files that programs hold, with a filesInUse refusal. */
    juce::Array<HeldFile> heldFiles;

    /** Where each object went, in the order installed; empty when nothing was put in place. */
    std::vector<InstalledObject> installedObjects;

    /** Every file is as it was before the run (a refusal, or a failure before the swap). */
    bool nothingChanged = false;

    bool succeeded() const { return kind == Kind::succeeded || kind == Kind::restartNeeded; }
};

/** What a run needs from whoever runs it: somewhere for its log lines, its pauses, and whether to
    stop. Called from the run's own thread. */
struct InstallationHost
{
    virtual ~InstallationHost() = default;

    virtual void log (const juce::String& line) = 0;

    /** True once the run should end as soon as it can (the application is closing). */
    virtual bool shouldStop() = 0;

    /** Waits `milliseconds`, less when a stop comes. */
    virtual void pause (int milliseconds) = 0;
};

/** The worker's pauses, in ms: each step's line stays readable on the installation page before
    the next one comes. Tests that need no reader pass none(). */
struct InstallationPauses
{
    int beforeInstalling = 1000, beforeEachObject = 300, aroundEachProgram = 500, beforeTheEntry = 500,
        afterAnEntryError = 2500, beforeTheResult = 1500, forTheLastLines = 500;

    static InstallationPauses none() { return { 0, 0, 0, 0, 0, 0, 0 }; }
};

}   // namespace ZovAudio
