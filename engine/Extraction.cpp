/*
 * Makes a copy of the chosen objects below one folder, whole or not at all. An installation's plan
 * is first rewritten to point at the new subfolders, then passes some of the installation's own
 * checks, and each object is written under staged names. Only when no object has left an error are
 * the staged files swapped in; otherwise they are discarded and the folders made for them removed.
 * RunState carries the staged targets, made folders and errors between these steps, and finished()
 * turns the errors into the outcome.
 */
#include "Extraction.h"
#include "ChecksBeforeWriting.h"
#include "EmptyFolders.h"
#include "StagedFiles.h"
#include "StagedInstall.h"
#include "../model/InstallFolderCheck.h"
#include "../platform/Disk.h"

namespace ZovAudio
{

namespace
{
    // Three objects that all give the name Synth get Synth, Synth (2) and Synth (3). `taken` must
    // be the same list for a whole plan, since it is the only memory of names given out.
    juce::String uniqueFolderName (const juce::String& objectName, juce::StringArray& taken)
    {
        const auto name = folderNameFor (objectName);
        auto unique = name;

        // Windows does not tell names apart by letter case.
        for (int n = 2; taken.contains (unique, true); ++n)
            unique = name + " (" + juce::String (n) + ")";

        taken.add (unique);
        return unique;
    }

    bool nothingInTheWay (RunState& run)
    {
        auto taken = Extraction::inTheWay (run.plan, run.platform);

        // Every path in the way gets its own refusal, so the user can clear them in one go.
        for (auto& path : taken)
            run.refuseBeforeWriting (InstallationOutcome::Kind::failed,
                                     { path + " is there already: extract into another folder, or move it away first." });

        return taken.isEmpty();
    }

    // Every file of the copy moves from its staged name to its own; no target may be there yet,
    // so nothing that was there is ever replaced. False, every file back under its staged name,
    // when one cannot be moved.
    bool putEverythingInPlace (RunState& run)
    {
        auto swapped = StagedFiles::swapIn (run.stagedTargets);   // no target has an old file (hadOld)

        if (swapped.wasOk())
        {
            StagedFiles::removeMarks (run.stagedTargets);
            return true;
        }

        // Only the reason is recorded here; clearing up the staged files is left to the caller,
        // through takeEverythingBack().
        run.log (swapped.getErrorMessage());
        run.addError (swapped.getErrorMessage());
        return false;
    }

    void takeEverythingBack (RunState& run)
    {
        // Files go before folders, because a folder still holding a staged file is not empty and
        // would stay. A file that cannot be removed is reported as an error, and its folder
        // remains.
        for (auto& left : StagedFiles::discard (run.stagedTargets))
        {
            run.log (StagedFiles::leftBehind (left));
            run.addError (StagedFiles::leftBehind (left));
        }

        EmptyFolders::removeIfEmpty (run.madeFolders);
    }

    InstallationOutcome finished (RunState& run)
    {
        auto outcome = run.outcome;

        // Errors turn a kind still at succeeded into failed, but a more exact one, such as
        // notEnoughSpace, is kept. Without errors the kind always becomes succeeded, whatever it
        // was.
        if (outcome.errors.isEmpty())
            outcome.kind = InstallationOutcome::Kind::succeeded;
        else if (outcome.kind == InstallationOutcome::Kind::succeeded)
            outcome.kind = InstallationOutcome::Kind::failed;

        outcome.nothingChanged = ! outcome.succeeded();

        // Objects entered before a later one failed must not be listed as being there.
        if (outcome.nothingChanged)
            outcome.installedObjects.clear();

        return outcome;
    }
}

InstallPlan Extraction::planInto (const juce::File& folder, const InstallPlan& installPlan, Platform& platform)
{
    // The product's names and choices stay; an installation's own files go.
    auto plan = installPlan;
    plan.objects.clear();
    plan.mainObject = plan.uninstallerObject = plan.journalObject = {};
    plan.mainFolder = plan.mainApplication = plan.uninstaller = plan.installRecord = plan.journal = plan.entryIcon = juce::File();

    juce::StringArray taken;

    for (auto& object : installPlan.objects)
    {
        // Skipped before a name is given out, so an uninstaller never pushes another object to a "
        // (2)".
        if (object.manifest.isUninstaller)
            continue;

        auto copied = object;
        // The folder comes first, as the text and the target are both worked out from it. One left
        // as copied would still point to the installation's place.
        copied.folder = folder.getChildFile (uniqueFolderName (object.name(), taken));
        copied.folderText = platform.nativePathOf (copied.folder);
        copied.target = childForEntry (copied.folder, copied.entryName);
        plan.objects.push_back (copied);
    }

    return plan;
}

juce::StringArray Extraction::inTheWay (const InstallPlan& plan, Platform& platform)
{
    juce::StringArray taken;

    // Links are asked about separately: one whose destination is gone may not count as existing,
    // yet it occupies the name.
    for (auto& object : plan.objects)
        if (Disk::exists (object.folder) || Disk::isLink (object.folder))
            taken.add (platform.nativePathOf (object.folder));

    return taken;
}

InstallationOutcome Extraction::run (const juce::File& folder, InstallationInputs inputs, InstallationHost& host)
{
    // The original plan is kept for the log lines below, because planInto() drops the uninstaller
    // objects they name.
    const auto installPlan = std::move (inputs.plan);
    inputs.plan = planInto (folder, installPlan, inputs.platform);
    RunState run (inputs, host);

    run.log ("Extracting " + run.plan.appName + " v" + run.plan.appVersion + " into " + run.platform.nativePathOf (folder));

    for (auto& reason : run.plan.notForThisMachine)
        run.log ("Not extracted: " + reason + ".");

    for (auto& object : installPlan.objects)
        if (object.manifest.isUninstaller)
            run.log ("Not extracted: " + object.name() + ", the uninstaller of an installation.");

    using namespace ChecksBeforeWriting;

    // The first refusal skips the checks after it, and all of them come before the payload is
    // opened.
    if (! choicesUsable (run) || ! installFoldersAllowed (run) || ! nothingInTheWay (run))
        return finished (run);

    // Has to precede enoughSpace(), which reads the archive. The payload is moved out of the
    // inputs, so from here on it is reached through run.archive.
    run.archive = std::make_unique<PayloadArchive> (std::move (run.inputs.payload));

    if (! enoughSpace (run))
        return finished (run);

    for (auto& object : run.plan.objects)
    {
        if (host.shouldStop())
        {
            takeEverythingBack (run);
            // Returned directly and not through finished(), which would turn a stop without errors
            // into a success.
            run.outcome.kind = InstallationOutcome::Kind::stopped;
            run.outcome.installedObjects.clear();
            run.outcome.nothingChanged = true;
            return run.outcome;
        }

        // Failures are gathered in the run's errors, so the loop goes on to the remaining objects
        // and the test after it decides for all. With any error there, the swap is not even tried.
        StagedInstall::writeObject (run, object);
    }

    // All or nothing, as an installation: half a copy of a plug-in would be taken for a whole one.
    if (run.hasErrors() || ! putEverythingInPlace (run))
    {
        takeEverythingBack (run);
        const juce::String unchanged ("Nothing was changed: every file of the copy was taken back.");
        run.log (unchanged);
        run.addError (unchanged);
    }

    return finished (run);
}

}   // namespace ZovAudio
