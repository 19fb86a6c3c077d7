#pragma once

#include "InstallationRun.h"
#include "Journal.h"
#include "ProductFolders.h"
#include "PayloadExtraction.h"
#include "RunFiles.h"

namespace ZovAudio
{

/** What one installation run works from and gathers as it goes, shared by its steps
    (ChecksBeforeWriting, StagedInstall, HeldFilesAside, RecordAndEntry). */
struct RunState
{
    RunState (InstallationInputs& in, InstallationHost& h)
        : inputs (in), plan (in.plan), platform (in.platform), host (h), installed (in.installed),
          journal (in.plan.journal, in.plan.uninstaller != juce::File() ? in.plan.entryKey() : EntryKey(), in.platform)
    {
    }

    InstallationInputs& inputs;
    const InstallPlan& plan;
    Platform& platform;
    InstallationHost& host;

    /** What the machine had; an interrupted run's finished files join its record. */
    InstalledProduct installed;

    /** Where a record or a journal may point: the product's folders. */
    ProductFolders folders;

    InstallationOutcome outcome;
    bool restartNeeded = false;

    std::unique_ptr<PayloadArchive> archive;
    JournalFile journal;

    /** What this run put on the machine, by object: the new record. */
    InstallRecord record;

    /** The folders this run made, in the order made (parents first). */
    juce::Array<juce::File> madeFolders;

    /** The targets whose new file (or folder, written whole) waits beside them, each with its
        object. */
    juce::Array<StagedTarget> stagedTargets;
    WholeFolders wholeFolders;

    /** Held files moved aside for the restart: the file and its old copy. */
    std::vector<std::pair<juce::File, juce::File>> movedAside;

    std::vector<std::pair<juce::String, juce::File>> programsToRun;
    juce::StringArray extraPaths;   // what the entry names outside the main folder
    juce::int64 installedBytes = 0;

    void log (const juce::String& line) { host.log (line); }
    void addError (const juce::String& error) { outcome.errors.add (error); }
    bool hasErrors() const { return ! outcome.errors.isEmpty(); }

    /** A file a program still holds goes at the next restart, which then completes the run. */
    void leaveToTheRestart (const juce::File& held)
    {
        RunFiles::removeAtNextRestart (held);
        restartNeeded = true;
    }

    /** The named step, for the checks that stop a run there. */
    void atStep (const char* step) const
    {
        if (inputs.atStep)
            inputs.atStep (step);
    }

    /** Ends the run before anything is written: this refusal, each reason in the log and the
        error list. */
    void refuseBeforeWriting (InstallationOutcome::Kind kind, const juce::StringArray& reasons)
    {
        outcome.kind = kind;

        for (auto& reason : reasons)
        {
            log (reason);
            addError ("Nothing was installed: " + reason);
        }
    }
};

}   // namespace ZovAudio
