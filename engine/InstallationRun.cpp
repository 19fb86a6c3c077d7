#include "InstallationRun.h"
#include "ChecksBeforeWriting.h"
#include "HeldFilesAside.h"
#include "InstallationLock.h"
#include "InstalledProduct.h"
#include "RecordAndEntry.h"
#include "RunCommand.h"
#include "StagedInstall.h"
#include "UninstallerFolderCheck.h"
#include "../model/PlugInFormats.h"

namespace ZovAudio
{

void stopAtStepFromEnvironment (const char* step)
{
    // A check can stop the process at a named step, as a power cut would.
    if (juce::SystemStats::getEnvironmentVariable ("ZOV_STOP_AT", {}) == step)
        std::_Exit (99);
}

namespace
{
    void logIgnored (RunState& run, const juce::StringArray& ignored, const juce::String& where)
    {
        for (auto& path : ignored)
            run.log ("Ignoring " + path + " in " + where + ": it lies outside the folders of " + run.plan.appName + ".");
    }

    // The installed record decides what the run replaces and removes: only what lies in the
    // product's folders counts.
    void trustOnlyTheProductFolders (RunState& run)
    {
        run.folders = ProductFolders::ofInstalled (run.plan, run.installed, run.platform);

        if (auto named = journalNamedIn (run.plan.entryKey(), run.platform))
            run.folders.addEarlierUninstallerFolder (*named, run.plan.scope, run.platform);

        juce::StringArray ignored;
        run.installed.record = trustedPartOf (run.installed.record, run.plan, run.folders, ignored);
        logIgnored (run, ignored, "the install record");
    }

    // Finishes or undoes what a run that was killed while putting its files in place left.
    void finishAnInterruptedRun (RunState& run)
    {
        juce::Array<juce::File> journals { run.plan.journal };

        // Another run's journal only at a journal's name, in a folder the scope's uninstaller may
        // have: for the current user alone, what names it is in HKEY_CURRENT_USER.
        auto addEarlierJournal = [&run, &journals] (const juce::File& journal) {
            if (hasJournalName (journal) && isUninstallerFolderOf (run.plan.scope, journal.getParentDirectory(), run.platform))
                journals.addIfNotAlreadyThere (journal);
            else if (journal.exists())
                run.log ("Ignoring the journal " + run.platform.nativePathOf (journal) + " that the entry of " + run.plan.appName
                         + " names: a journal of its installations lies only beside its uninstaller.");
        };

        if (run.installed.uninstaller != juce::File())
            addEarlierJournal (journalFileFor (run.installed.uninstaller));

        // Where the cut-short run kept it, whichever uninstaller folder it had.
        if (auto named = journalNamedIn (run.plan.entryKey(), run.platform))
            addEarlierJournal (*named);

        auto trustedPart = [&run] (const StagingJournal& journal) {
            juce::StringArray ignored;
            auto trusted = trustedPartOf (journal, run.plan, run.installed.record, run.folders, run.platform, ignored);
            logIgnored (run, ignored, "the journal");
            return trusted;
        };

        for (auto& line : recoverInterruptedRuns (journals, run.installed.record, run.platform, trustedPart,
                                                  [&run] (const juce::File& held) { run.leaveToTheRestart (held); }))
            run.log (line);

        forgetJournal (run.plan.entryKey(), run.platform);
    }

    // Hosts load a VST3 installed for the current user before everyone's: an installation for
    // everyone beside one for the user says so, and where that copy is, so an administrator who
    // updates the machine's copy knows which one hosts will still load.
    void nameTheCopyForTheUser (RunState& run)
    {
        if (run.plan.scope != InstallScope::machine)
            return;

        auto forUser = findInstalledProduct (run.plan.appUuid, run.plan.appName, InstallScope::user);

        if (! forUser.isInstalled())
            return;

        juce::StringArray plugIns;
        const juce::String vst3Ending (plugInFormatNamed ("VST3").bundleEnding);

        for (auto& file : forUser.record.allFiles())
            if (auto end = file.indexOfIgnoreCase (vst3Ending); end > 0)
                plugIns.addIfNotAlreadyThere (file.substring (0, end + vst3Ending.length()), true);

        auto where = plugIns.isEmpty() ? run.platform.nativePathOf (forUser.uninstaller.getParentDirectory()) : plugIns.joinIntoString (", ");
        run.log (run.plan.appName + " " + forUser.version + " is also installed for the current user alone (" + where
                 + "): hosts load that copy first, so they go on loading it until it is updated or uninstalled too.");
    }

    void runPrograms (RunState& run)
    {
        for (auto& [name, program] : run.programsToRun)
        {
            if (run.host.shouldStop())
                return;

            run.log ("Running " + name + "...");
            run.host.pause (run.inputs.pauses.aroundEachProgram);
            runCommand (
                silentRunCommandFor (program.getFullPathName()), [&run] { return run.host.shouldStop(); },
                [&run] (const juce::String& line) { run.log (line); });
            run.host.pause (run.inputs.pauses.aroundEachProgram);
        }
    }

    bool checksPassed (RunState& run, std::vector<std::unique_ptr<Platform::HeldLock>>& locks)
    {
        using namespace ChecksBeforeWriting;

        if (! choicesUsable (run) || ! uninstallerFolderAllowed (run) || ! installFoldersAllowed (run))
            return false;

        if (! InstallationLock::hold (run, locks) || ! installedVersionAccepted (run))
            return false;

        trustOnlyTheProductFolders (run);
        finishAnInterruptedRun (run);

        if (! noFileInUse (run))
            return false;

        run.archive = std::make_unique<PayloadArchive> (std::move (run.inputs.payload));
        return enoughSpace (run);
    }

    // Writes every object under its staged name; false when a stop came (everything undone).
    bool writeEveryObject (RunState& run)
    {
        StagedInstall::begin (run);

        for (auto& object : run.plan.objects)
        {
            if (run.host.shouldStop())
                return false;

            run.host.pause (run.inputs.pauses.beforeEachObject);
            StagedInstall::writeObject (run, object);
            run.atStep ("writing");

            if (run.host.shouldStop())
                return false;
        }

        return true;
    }

    InstallationOutcome finished (RunState& run, bool nothingChanged)
    {
        auto outcome = run.outcome;
        outcome.nothingChanged = nothingChanged;

        // Written under staged names only, then taken back: nowhere to point the user at.
        if (nothingChanged)
            outcome.installedObjects.clear();

        if (outcome.errors.isEmpty())
            outcome.kind = run.restartNeeded ? InstallationOutcome::Kind::restartNeeded : InstallationOutcome::Kind::succeeded;
        else if (outcome.kind == InstallationOutcome::Kind::succeeded)
            outcome.kind = InstallationOutcome::Kind::failed;

        return outcome;
    }

    InstallationOutcome stopped()
    {
        InstallationOutcome outcome;
        outcome.kind = InstallationOutcome::Kind::stopped;
        outcome.nothingChanged = true;
        return outcome;
    }
}

InstallationOutcome runInstallation (InstallationInputs inputs, InstallationHost& host)
{
    RunState run (inputs, host);
    std::vector<std::unique_ptr<Platform::HeldLock>> locks;   // held while this run installs

    if (! checksPassed (run, locks))
    {
        HeldFilesAside::putBack (run);
        return finished (run, true);
    }

    run.log ("Installing " + run.plan.appName + " v" + run.plan.appVersion);
    nameTheCopyForTheUser (run);

    for (auto& reason : run.plan.notForThisMachine)
        run.log ("Not installed: " + reason + ".");

    for (auto& reason : run.plan.leftOut)
        run.log (reason);
    host.pause (inputs.pauses.beforeInstalling);

    if (host.shouldStop())
        return stopped();

    if (! writeEveryObject (run))
    {
        StagedInstall::leaveEverythingAsItWas (run);
        return stopped();
    }

    // All or nothing: a plug-in half one version and half another is worse than the old one whole.
    if (run.hasErrors() || ! StagedInstall::putEverythingInPlace (run))
    {
        StagedInstall::leaveEverythingAsItWas (run);
        const juce::String unchanged ("Nothing was changed: every file is as it was before the installation.");
        run.log (unchanged);
        run.addError (unchanged);
        return finished (run, true);
    }

    runPrograms (run);
    HeldFilesAside::putBack (run);
    RecordAndEntry::write (run);

    // Until the record and the entry name the new files, the next run needs the journal.
    StagedInstall::finish (run);
    host.pause (inputs.pauses.beforeTheResult);
    return finished (run, false);
}

}   // namespace ZovAudio
