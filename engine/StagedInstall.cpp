#include "StagedInstall.h"
#include "EmptyFolders.h"
#include "HeldFilesAside.h"
#include "PathSet.h"
#include "StagedFiles.h"
#include "../platform/Disk.h"

namespace ZovAudio
{

namespace
{
    juce::String installErrorText (const juce::String& folderText, const juce::String& failure)
    {
        return "Error installing " + folderText + ".\nMake sure the file is not in use and run the installer again.\nSystem message: "
               + failure;
    }

    // An object that could not even be looked for (unreadable payload, no entry of its name).
    void reportObjectFailure (RunState& run, const PlannedObject& object, const juce::String& failure)
    {
        run.log ("   >> error : " + failure);
        run.addError (installErrorText (object.folderText, failure));
    }

    void noteInJournal (RunState& run, const juce::File& path, bool isFolder)
    {
        if (isFolder)
            run.madeFolders.add (path);

        run.journal.note (path, isFolder);
    }

    // One item a user can be pointed at lies in its own folder (Helper\Tool.exe in Helper); a
    // nested archive that unpacked into several has only the object's folder to show.
    InstalledObject whereItIs (Platform& platform, const PlannedObject& object, const juce::Array<juce::File>& shown)
    {
        if (shown.size() == 1)
            return { object.name(), platform.nativePathOf (shown.getFirst().getParentDirectory()), platform.nativePathOf (shown.getFirst()) };

        return { object.name(), platform.nativePathOf (object.folder), {} };
    }

    // The folders made for `owner`'s sake, which the record gives it.
    void recordMadeFolders (RunState& run, const juce::String& owner, const WrittenPaths& made)
    {
        for (auto& folder : made.getFolders())
            run.record.objectNamed (owner).folders.add (run.platform.nativePathOf (folder));
    }
}

void StagedInstall::begin (RunState& run)
{
    // The journal's folder may be the first thing this run makes: the journal names it as made,
    // so that the next run takes it away again after a kill.
    WrittenPaths madeForJournal;
    madeForJournal.createFolder (run.plan.journal.getParentDirectory());
    run.madeFolders = madeForJournal.getFolders();

    // Where the journal, the record and the uninstaller live, administrators alone may change
    // anything, whatever the folders above allow.
    for (auto& made : run.madeFolders)
        if (run.plan.scope == InstallScope::machine && ! run.platform.protectFolder (made))
            run.log ("Could not set who may change " + run.platform.nativePathOf (made) + ".");
    recordMadeFolders (run, run.plan.journalObject, madeForJournal);

    // Without it the run goes on: what it writes then fails on its own and says why, and a
    // journal that still cannot be written before the swap stops the run there.
    if (! run.journal.open (run.madeFolders))
        run.log ("Could not write " + run.platform.nativePathOf (run.plan.journal) + ".");

    // Made here, the main folder is the installation's as much as what the objects write.
    if (run.plan.mainFolder != juce::File() && ! Disk::exists (run.plan.mainFolder))
    {
        WrittenPaths made;
        made.tellBeforeWriting ([&run] (const juce::File& path, bool isFolder) { noteInJournal (run, path, isFolder); });
        made.createFolder (run.plan.mainFolder);
        recordMadeFolders (run, run.plan.mainObject, made);
    }
}

void StagedInstall::writeObject (RunState& run, const PlannedObject& object)
{
    auto& platform = run.platform;
    auto& archive = *run.archive;
    run.log ("Installing " + object.entryName + "...");

    if (archive.isUnreadable())
        return reportObjectFailure (run, object, "The installer's data is damaged: its archive cannot be read");

    auto index = archive.indexOf (object.entryName);

    // Skipping it silently would report an installation of nothing as a success.
    if (index < 0)
        return reportObjectFailure (run, object, "The installer's data holds no entry " + object.entryName);

    auto extracted = extractEntry (
        archive.zip, archive.directory, index, object.folder, true,
        [&run] (const juce::File& path, bool isFolder) { noteInJournal (run, path, isFolder); },
        &run.wholeFolders);
    auto& result = extracted.result;
    const bool entryWritten = result.wasOk() || extracted.nestedUnpackFailed;

    if (entryWritten && ! object.folder.getFullPathName().equalsIgnoreCase (run.plan.mainFolder.getFullPathName()))
        for (auto& shown : extracted.shownPaths)
            run.extraPaths.add (platform.nativePathOf (shown));

    auto& recorded = run.record.objectNamed (object.name());

    if (entryWritten)
        recorded.installedTo = object.manifest.defaultInstallPath;

    for (auto& made : extracted.folders)
        recorded.folders.addIfNotAlreadyThere (platform.nativePathOf (made));

    PathSet recordedFiles (recorded.files);

    for (int i = 0; i < extracted.files.size(); ++i)
    {
        auto path = platform.nativePathOf (extracted.files[i]);
        recordedFiles.addTo (recorded.files, path);

        if ((size_t) i < extracted.checks.size() && extracted.checks[(size_t) i].has_value())
            recorded.written[path] = *extracted.checks[(size_t) i];
    }

    for (auto staging : extracted.swapTargets)
    {
        staging.object = object.name();
        run.stagedTargets.add (staging);
    }

    if (extracted.nestedUnpackFailed)
        run.log ("Error unzipping " + platform.nativePathOf (extracted.installed) + ".\nSystem message: " + result.getErrorMessage());

    if (result.wasOk())
    {
        run.installedBytes += extracted.installedBytes;
        run.outcome.installedObjects.push_back (whereItIs (platform, object, extracted.shownPaths));
    }

    if (run.host.shouldStop())
        return;

    // A program that did not install whole (a size or checksum mismatch, a failed unpack) is
    // not started: it would run with administrator rights. The others run once every file is
    // in place.
    if (object.manifest.runPostInstall && result.wasOk())
        run.programsToRun.push_back ({ object.name(), extracted.installed });
    else if (object.manifest.runPostInstall)
        run.log ("Not running " + object.name() + ": it was not installed.");

    run.log (juce::String ("   >> ") + (result.wasOk() ? "Success!" : "error : ") + result.getErrorMessage());

    if (result.failed())
        run.addError (installErrorText (object.folderText, result.getErrorMessage())
                      + (object.manifest.runPostInstall ? "\n" + object.name() + " was not run." : juce::String()));
}

bool StagedInstall::putEverythingInPlace (RunState& run)
{
    StagingJournal journal;
    journal.stage = StagingJournal::Stage::swapping;
    StagedFiles::noteOldFiles (run.stagedTargets);
    journal.targets = run.stagedTargets;
    journal.made = run.madeFolders;

    // Written before the first file moves: a run killed from here on is finished or undone by
    // the next one.
    if (! run.journal.write (journal))
    {
        run.addError ("Could not write " + run.platform.nativePathOf (run.plan.journal) + ": nothing was replaced.");
        return false;
    }

    run.atStep ("swapping");
    auto swapped = StagedFiles::swapIn (run.stagedTargets, [&run] (int done) {
        if (done == 1)
            run.atStep ("half-swapped");
    });

    if (swapped.failed())
    {
        run.log (swapped.getErrorMessage());
        run.addError (swapped.getErrorMessage());
        return false;
    }

    journal.stage = StagingJournal::Stage::swapped;
    run.journal.write (journal);
    run.atStep ("swapped");

    StagedFiles::removeAside (run.stagedTargets, [&run] (const juce::File& held) { run.leaveToTheRestart (held); });
    return true;
}

void StagedInstall::finish (RunState& run)
{
    StagedFiles::removeMarks (run.stagedTargets);
    run.journal.remove();
}

void StagedInstall::leaveEverythingAsItWas (RunState& run)
{
    for (auto& left : StagedFiles::discard (run.stagedTargets))
    {
        run.log (StagedFiles::leftBehind (left));
        run.addError (StagedFiles::leftBehind (left));
    }

    run.stagedTargets.clear();

    EmptyFolders::removeIfEmpty (run.madeFolders);
    HeldFilesAside::putBack (run);
    run.journal.remove();
    EmptyFolders::removeIfEmpty (run.madeFolders);   // the journal's own folder, now empty too
}

}   // namespace ZovAudio
