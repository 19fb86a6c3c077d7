#include "InstallationRun.h"
#include "../model/PathPlaceholders.h"
#include "SpaceCheck.h"
#include "StagedFiles.h"
#include "Payload.h"
#include "InUseCheck.h"
#include "../model/ProductVersion.h"
#include "RunCommand.h"
#include "UninstallRegistryEntry.h"
#include "UninstallScript.h"
#include "UninstallerFolderCheck.h"
#include "../platform/Platform.h"
#include "BinaryData.h"

namespace ZovAudio
{

InstallationRun::InstallationRun (Installation& w)
    : worker (w)
{
}

namespace
{
    bool removeFolderIfEmpty (const juce::File& folder)
    {
        return folder.isDirectory() && ! folder.isSymbolicLink()
               && folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories) == 0 && folder.deleteFile();
    }

    // Deepest first: a folder made inside another made one goes before it.
    void removeFoldersIfEmpty (const juce::Array<juce::File>& madeInOrder)
    {
        for (int i = madeInOrder.size(); --i >= 0;)
            removeFolderIfEmpty (madeInOrder.getReference (i));
    }
}

juce::File InstallationRun::fileFor (const juce::String& manifestPath) const
{
    return manifestPath.isEmpty() ? juce::File() : Platform::get().fileForPath (manifestPath);
}

bool InstallationRun::readObjects()
{
    // The application fills the manifest before it creates the worker: an empty list means
    // there is nothing to install, which is an error of its own rather than a wait for ever.
    objects = worker.plan.objects;

    if (! objects.isEmpty())
        return true;

    const juce::String nothing ("Nothing to install: the installation choices name no object.");
    worker.log (nothing);
    worker.errors.add (nothing);
    worker.postOutcome();
    return false;
}

bool InstallationRun::lockInstallation()
{
    // One installation of a product at a time, machine-wide. The lock is the installation's,
    // not the application's: the copy with rights may start while the first is still closing.
    auto name = ("ZovInstallation_" + worker.plan.appUuid + "_" + appName).retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-");
    installationLock = std::make_unique<juce::InterProcessLock> (Platform::get().machineWideLockName (name));

    if (installationLock->enter (0))
        return true;

    const auto busy = "Another installation of " + appName + " is running. Wait until it has finished, then run the installer again.";
    worker.log (busy);
    worker.errors.add (busy);
    worker.postOutcome();
    return false;
}

bool InstallationRun::uninstallerFoldersAllowed()
{
    for (auto& object : objects)
    {
        if (! (object.createUninstallBatScript || object.isUninstaller))
            continue;

        auto resolved = object.defaultInstallPath;
        resolvePathPlaceholders (resolved);
        auto check = checkUninstallerFolder (object.defaultInstallPath);

        if (check.wasOk())
            check = checkUninstallerFolder (Platform::get().nativePathOf (fileFor (resolved)));

        if (check.failed())
        {
            worker.errors.add ("Nothing was installed: the uninstaller's folder " + check.getErrorMessage() + ".");
            worker.postOutcome();
            return false;
        }
    }

    return true;
}

bool InstallationRun::acceptInstalledVersion()
{
    installed = findInstalledProduct (worker.plan.appUuid, appName);

    if (! installed.isInstalled())
        return true;

    const auto& old = installed.version;

    switch (installKindFor (old, appVersion))
    {
        case InstallKind::firstInstall: break;
        case InstallKind::update: worker.log ("Updating " + appName + " " + old + " to " + appVersion); break;
        case InstallKind::repair: worker.log ("Repairing " + appName + " " + old); break;
        case InstallKind::replacement:
            worker.log ("The installed version " + old + " and this installer's " + appVersion
                        + " could not be compared: installing " + appVersion + " as an update");
            break;
        case InstallKind::downgrade:
            if (worker.plan.downgradeAllowed)
            {
                worker.log ("Replacing " + appName + " " + old + " with the older " + appVersion);
                break;
            }

            worker.refusal = Installation::Outcome::downgradeRefused;
            worker.errors.add ("Nothing was installed: " + appName + " " + old + " is installed, which is newer than this installer's "
                               + appVersion + ". To install the older version, confirm it on the welcome page, or run the installer with --allow-downgrade.");
            worker.postOutcome();
            return false;
    }

    return true;
}

bool InstallationRun::noFileInUse()
{
    // Asked again here: the copy without rights may have asked, but its answer is not trusted.
    auto held = findHeldFiles (filesReplacedBy (worker.plan, installed.record));

    if (held.isEmpty())
        return true;

    if (worker.plan.replaceInUse && moveAsideForRestart (held))
        return true;

    juce::StringArray reasons;

    for (auto& file : held)
        reasons.add (inUseMessage (file));

    worker.heldFiles = held;
    return refuseBeforeWriting (Installation::Outcome::filesInUse, reasons);
}

bool InstallationRun::refuseBeforeWriting (Installation::Outcome outcome, const juce::StringArray& reasons)
{
    worker.refusal = outcome;

    for (auto& reason : reasons)
    {
        worker.log (reason);
        worker.errors.add ("Nothing was installed: " + reason);
    }

    worker.postOutcome();
    return false;
}

namespace
{
    // Beside the file, under a name nothing else uses; a copy left by an earlier run that still
    // waits for a restart keeps its name.
    juce::File asideNameFor (const juce::File& file)
    {
        auto aside = file.getSiblingFile (file.getFileName() + ".zov-held");

        if (aside.exists())
        {
            aside.setReadOnly (false);
            aside.deleteFile();
        }

        return aside.exists() ? aside.getNonexistentSibling (false) : aside;
    }
}

bool InstallationRun::moveAsideForRestart (const juce::Array<HeldFile>& held)
{
    auto& platform = Platform::get();

    // A program can keep a file it has loaded while it is renamed: the new one takes its name,
    // and the system removes the old one when it restarts.
    for (auto& file : held)
    {
        auto target = platform.fileForPath (file.path);
        auto aside = asideNameFor (target);

        if (! target.moveFileTo (aside))
        {
            worker.log ("Could not move " + file.path + " aside.");
            putBackWhatWasMovedAside();
            return false;
        }

        movedAside.emplace_back (target, aside);

        if (! platform.deleteAtNextRestart (aside))
            worker.log ("The system did not take " + platform.nativePathOf (aside) + " for removal at the next restart: remove it then.");
    }

    for (auto& file : held)
        worker.log (inUseMessage (file).upToFirstOccurrenceOf (". ", false, false)
                    + ": it is replaced now, and its old copy is removed at the next restart.");

    worker.restartNeeded = true;
    return true;
}

void InstallationRun::putBackWhatWasMovedAside()
{
    // A target the run did not write again gets its old file back.
    for (auto& [target, aside] : movedAside)
        if (! target.existsAsFile() && aside.existsAsFile())
            aside.moveFileTo (target);
}

bool InstallationRun::enoughSpace()
{
    // What each object writes below its folder, less what it overwrites there.
    auto bytes = bytesPerObject (*archive, objects);
    std::vector<std::pair<juce::File, juce::int64>> writes;

    for (auto& object : objects)
    {
        if (bytes.count (object.objectName) == 0)
            continue;   // reported when the object is installed

        auto target = targetOf (object);
        writes.emplace_back (folderOf (object), bytes[object.objectName] - (target.existsAsFile() ? target.getSize() : 0));
    }

    auto tooSmall = volumesTooSmall (writes);

    if (tooSmall.isEmpty())
        return true;

    juce::StringArray reasons;

    for (auto& need : tooSmall)
        reasons.add (notEnoughSpaceMessage (need));

    return refuseBeforeWriting (Installation::Outcome::notEnoughSpace, reasons);
}

const ManifestObject& InstallationRun::journalOwner() const
{
    for (auto& object : objects)
        if (object.createUninstallBatScript || object.isUninstaller)
            return object;

    return mainObject();
}

juce::File InstallationRun::journalFile() const
{
    // Beside the install record, where only administrators write; without an uninstaller, in
    // the main folder.
    auto& owner = journalOwner();

    if (owner.createUninstallBatScript)
        return journalFileFor (targetOf (owner).getSiblingFile ("Uninstall " + appName + ".bat"));

    if (owner.isUninstaller)
        return journalFileFor (targetOf (owner));

    return folderOf (owner).getChildFile (appName + " - journal.txt");
}

void InstallationRun::finishAnInterruptedRun()
{
    auto& platform = Platform::get();
    juce::Array<juce::File> journals { journalFile() };

    if (installed.uninstaller != juce::File())
        journals.addIfNotAlreadyThere (journalFileFor (installed.uninstaller));

    for (auto& file : journals)
    {
        if (! file.existsAsFile())
            continue;

        auto journal = StagingJournal::fromText (file.loadFileAsString(), [&platform] (const juce::String& path) { return platform.fileForPath (path); });

        if (journal.has_value())
        {
            worker.log (journal->recover ([this] (const juce::File& held) { leaveToTheRestart (held); }));

            if (journal->stage == StagingJournal::Stage::swapped)
                adoptFilesOf (*journal);
        }

        file.deleteFile();

        // The journal's own folder too, when the killed run made it and nothing else is in it.
        if (journal.has_value())
            removeFoldersIfEmpty (journal->made);
    }
}

void InstallationRun::adoptFilesOf (const StagingJournal& journal)
{
    // The killed run's files are in place, but its record may not have been written: they count
    // as installed, so this run replaces or removes them as it does the installed version's own.
    auto& platform = Platform::get();

    for (int i = 0; i < journal.targets.size(); ++i)
    {
        auto& object = installed.record.objectNamed (journal.objects[i].isNotEmpty() ? journal.objects[i] : juce::String ("An interrupted installation"));
        object.files.addIfNotAlreadyThere (platform.nativePathOf (journal.targets[i]));

        for (auto& folder : journal.made)
            if (journal.targets[i].isAChildOf (folder))
                object.folders.addIfNotAlreadyThere (platform.nativePathOf (folder));
    }
}

void InstallationRun::startJournal()
{
    auto& platform = Platform::get();
    auto path = journalFile();

    // Its folder may be the first thing this run makes: the journal names it as made, so that
    // the next run takes it away again after a kill, and the record gives it to the object
    // whose folder it is.
    WrittenPaths madeForIt;
    madeForIt.createFolder (path.getParentDirectory());
    madeFolders = madeForIt.getFolders();

    for (auto& folder : madeFolders)
        record.objectNamed (journalOwner().objectName).folders.add (platform.nativePathOf (folder));

    path.deleteFile();
    StagingJournal journal;
    journal.made = madeFolders;
    journalOut = std::make_unique<juce::FileOutputStream> (path);

    // Without it the run goes on: what it writes then fails on its own and says why, and a
    // journal that still cannot be written before the swap stops the run there.
    if (journalOut->failedToOpen() || ! journalOut->writeText (journal.toText ([&platform] (const juce::File& f) { return platform.nativePathOf (f); }), false, false, nullptr)
        || (journalOut->flush(), journalOut->getStatus().failed()))
    {
        worker.log ("Could not write " + platform.nativePathOf (path) + ".");
        journalOut.reset();
    }
}

void InstallationRun::noteInJournal (const juce::File& path, bool isFolder)
{
    if (isFolder)
        madeFolders.add (path);

    if (journalOut != nullptr)
    {
        journalOut->writeText (StagingJournal::lineFor (Platform::get().nativePathOf (path), isFolder), false, false, nullptr);
        journalOut->flush();
    }
}

void InstallationRun::closeJournal()
{
    journalOut.reset();
    journalFile().deleteFile();
    removeFoldersIfEmpty (madeFolders);
}

bool InstallationRun::putEverythingInPlace()
{
    auto& platform = Platform::get();
    StagingJournal journal;
    journal.stage = StagingJournal::Stage::swapping;
    journal.targets = stagedTargets;
    journal.hadOld = StagedFiles::whichExist (stagedTargets);
    journal.objects = stagedObjects;
    journal.made = madeFolders;

    auto native = [&platform] (const juce::File& f) { return platform.nativePathOf (f); };
    auto journalPath = journalFile();
    journalOut.reset();

    // Written before the first file moves: a run killed from here on is finished or undone by
    // the next one.
    if (! journalPath.replaceWithText (journal.toText (native)))
    {
        worker.errors.add ("Could not write " + native (journalPath) + ": nothing was replaced.");
        return false;
    }

    stopHereForTests ("swapping");
    auto swapped = StagedFiles::swapIn (stagedTargets, journal.hadOld, [] (int done) {
        if (done == 1)
            stopHereForTests ("half-swapped");
    });

    if (swapped.failed())
    {
        journalPath.deleteFile();
        worker.log (swapped.getErrorMessage());
        worker.errors.add (swapped.getErrorMessage());
        return false;
    }

    journal.stage = StagingJournal::Stage::swapped;
    journalPath.replaceWithText (journal.toText (native));
    stopHereForTests ("swapped");

    StagedFiles::removeAside (stagedTargets, journal.hadOld, [this] (const juce::File& held) { leaveToTheRestart (held); });

    // The journal stays until the record and the entry name the new files (see perform).
    return true;
}

void InstallationRun::leaveToTheRestart (const juce::File& held)
{
    Platform::get().deleteAtNextRestart (held);
    worker.restartNeeded = true;
}

void InstallationRun::leaveEverythingAsItWas()
{
    StagedFiles::discard (stagedTargets);
    stagedTargets.clear();
    stagedObjects.clear();

    // The folders this run made, deepest first, as far as they are empty again.
    for (auto& folder : record.foldersDeepestFirst())
        removeFolderIfEmpty (Platform::get().fileForPath (folder));

    putBackWhatWasMovedAside();
    closeJournal();
}

void InstallationRun::runPrograms()
{
    for (auto& [name, program] : programsToRun)
    {
        if (worker.threadShouldExit())
            return;

        worker.log ("Running " + name + "...");
        worker.wait (worker.pauses.aroundEachProgram);
        runCommand (silentRunCommandFor (program.getFullPathName()), worker, [this] (const juce::String& line) { worker.log (line); });
        worker.wait (worker.pauses.aroundEachProgram);
    }
}

void InstallationRun::stopHereForTests (const char* step)
{
    // A check can stop the process at a named step, as a power cut would.
    if (juce::SystemStats::getEnvironmentVariable ("ZOV_STOP_AT", {}) == step)
        std::_Exit (99);
}

const ManifestObject& InstallationRun::mainObject() const
{
    for (auto& object : objects)
        if (object.isMainApplication)
            return object;

    return objects.getReference (0);
}

void InstallationRun::findMainFolder()
{
    auto& main = mainObject();
    mainFolder = folderOf (main);

    if (main.isMainApplication)
        mainApplication = mainFolder.getChildFile (main.objectPath);

    // Made here, it is the installation's as much as what the objects write.
    if (mainFolder != juce::File() && ! mainFolder.exists())
    {
        WrittenPaths made;
        made.tellBeforeWriting ([this] (const juce::File& path, bool isFolder) { noteInJournal (path, isFolder); });
        made.createFolder (mainFolder);

        for (auto& folder : made.getFolders())
            record.objectNamed (main.objectName).folders.add (Platform::get().nativePathOf (folder));
    }
}

void InstallationRun::perform()
{
    if (! readObjects())
        return;

    const auto& trusted = worker.plan.trusted;
    productObjects = worker.plan.productObjects;

    if (trusted.failed())
    {
        worker.errors.add ("Nothing was installed: the saved installation choices do not match this installer ("
                           + trusted.getErrorMessage() + ").\nPlease run the installer again.");
        worker.postOutcome();
        return;
    }

    appName = worker.plan.appName;
    appVersion = worker.plan.appVersion;

    if (! uninstallerFoldersAllowed() || ! lockInstallation() || ! acceptInstalledVersion())
        return;

    finishAnInterruptedRun();

    if (! noFileInUse())
        return;

    archive = std::make_unique<PayloadArchive> (openPayload());

    if (! enoughSpace())
        return;

    worker.log ("Installing " + appName + " v" + appVersion);
    worker.wait (worker.pauses.beforeInstalling);

    if (worker.threadShouldExit())
        return;

    startJournal();
    findMainFolder();

    for (auto& object : objects)
    {
        if (worker.threadShouldExit())
            return leaveEverythingAsItWas();

        juce::Thread::sleep (worker.pauses.beforeEachObject);
        auto target = entryNameForObjectPath (object.objectPath);

        if (archive->isUnreadable())
        {
            reportObjectFailure (object, target, "The installer's data is damaged: its archive cannot be read");
            continue;
        }

        auto index = archive->indexOf (target);

        // Skipping it silently would report an installation of nothing as a success.
        if (index < 0)
        {
            reportObjectFailure (object, target, "The installer's data holds no entry " + target);
            continue;
        }

        installObject (object, target, index);
        stopHereForTests ("writing");

        if (worker.threadShouldExit())
            return leaveEverythingAsItWas();
    }

    // All or nothing: a plug-in half one version and half another is worse than the old one whole.
    if (! worker.errors.isEmpty() || ! putEverythingInPlace())
    {
        leaveEverythingAsItWas();
        worker.log ("Nothing was changed: every file is as it was before the installation.");
        worker.errors.add ("Nothing was changed: every file is as it was before the installation.");
        worker.postOutcome();
        return;
    }

    runPrograms();
    putBackWhatWasMovedAside();
    writeUninstallerAndRegistryEntry();
    journalFile().deleteFile();
    worker.wait (worker.pauses.beforeTheResult);
    worker.postOutcome();
}

void InstallationRun::installObject (const ManifestObject& object, const juce::String& entryName, int entryIndex)
{
    auto& platform = Platform::get();
    worker.log ("Installing " + entryName + "...");

    auto folderText = object.defaultInstallPath;
    resolvePathPlaceholders (folderText);
    auto folder = fileFor (folderText);

    // Beside the targets: nothing changes on disk until every object is written.
    auto extracted = extractEntry (archive->zip, archive->directory, entryIndex, folder, true,
                                   [this] (const juce::File& path, bool isFolder) { noteInJournal (path, isFolder); });
    auto& result = extracted.result;
    const bool entryWritten = result.wasOk() || extracted.nestedUnpackFailed;
    auto& installed = extracted.installed;

    if (entryWritten && ! folder.getFullPathName().equalsIgnoreCase (mainFolder.getFullPathName()))
        for (auto& shown : extracted.shownPaths)
            extraPaths.add (platform.nativePathOf (shown));

    auto& recorded = record.objectNamed (object.objectName);

    if (entryWritten)
        recorded.installedTo = object.defaultInstallPath;

    if (result.wasOk())
        installedNow.add (object.objectName);

    for (auto& made : extracted.folders)
        recorded.folders.addIfNotAlreadyThere (platform.nativePathOf (made));

    for (auto& file : extracted.files)
        recorded.files.addIfNotAlreadyThere (platform.nativePathOf (file));

    stagedTargets.addArray (extracted.files);

    for (int i = 0; i < extracted.files.size(); ++i)
        stagedObjects.add (object.objectName);

    if (entryWritten && object.isUninstaller)
        uninstaller = installed;

    if (extracted.nestedUnpackFailed)
        worker.log ("Error unzipping " + platform.nativePathOf (installed) + ".\nSystem message: " + result.getErrorMessage());

    if (result.wasOk())
        installedBytes += extracted.installedBytes;

    if (worker.threadShouldExit())
        return;

    // A program that did not install whole (a size or checksum mismatch, a failed unpack) is
    // not started: it would run with administrator rights.
    const bool runProgram = object.runPostInstall && result.wasOk();

    if (object.runPostInstall && ! runProgram)
        worker.log ("Not running " + object.objectName + ": it was not installed.");

    // Run once every file is in place.
    if (runProgram)
        programsToRun.push_back ({ object.objectName, installed });

    if (object.createUninstallBatScript)
        uninstaller = installed.getParentDirectory().getChildFile ("Uninstall " + appName + ".bat");

    worker.log (juce::String ("   >> ") + (result.wasOk() ? "Success!" : "error : ") + result.getErrorMessage());

    if (result.failed())
        worker.errors.add (installErrorText (folderText, result.getErrorMessage())
                           + (object.runPostInstall ? "\n" + object.objectName + " was not run." : juce::String()));
}

void InstallationRun::reportObjectFailure (const ManifestObject& object, const juce::String& entryName,
                                           const juce::String& failure)
{
    auto folderText = object.defaultInstallPath;
    resolvePathPlaceholders (folderText);
    worker.log ("Installing " + entryName + "...");
    worker.log ("   >> error : " + failure);
    worker.errors.add (installErrorText (folderText, failure));
}

juce::String InstallationRun::installErrorText (const juce::String& folderText, const juce::String& failure)
{
    return "Error installing " + folderText
           + ".\nMake sure the file is not in use and run the installer again.\nSystem message: " + failure;
}

juce::File InstallationRun::iconFolder() const
{
    // The main folder when it is the product's own; otherwise, as other products put their
    // icon.ico in a shared plug-in folder too, the uninstaller's folder.
    auto mainPath = Platform::get().nativePathOf (mainFolder);
    const bool productsOwn = ! isSharedFolder (mainPath) && mainFolder.getFileName().containsIgnoreCase (appName);

    return productsOwn || uninstaller == juce::File() ? mainFolder : uninstaller.getParentDirectory();
}

bool InstallationRun::writeRecordAndScript (const juce::File& iconFile)
{
    auto& platform = Platform::get();
    auto recordFile = installRecordFileFor (uninstaller);
    auto recordExists = [&platform] (const juce::String& path) { return platform.fileForPath (path).exists(); };

    record.product = appName;
    record.version = appVersion;
    auto& own = record.objectNamed ("Uninstaller and the icon of its entry");
    own.files.addIfNotAlreadyThere (platform.nativePathOf (iconFile));

    // Its folder is gone when the object that should have made it failed: made here, it is the
    // installation's too.
    WrittenPaths made;
    made.createFolder (uninstaller.getParentDirectory());

    for (auto& folder : made.getFolders())
        own.folders.add (platform.nativePathOf (folder));

    // What the installed version has and this run did not write again goes: only for the objects
    // this run wrote whole, and for those this version no longer has at all.
    leftBehind = record.leftBehindFrom (installed.record, [this] (const juce::String& name) {
        return installedNow.contains (name) || ! productObjects.contains (name);
    });
    removeWhatIsLeftBehind (leftBehind);

    // What an earlier installation left and is still there stays in the record until it is removed.
    record.keepWhatRemainsOf (installed.record, recordExists);

    if (recordFile.existsAsFile() && recordFile != installRecordFileFor (installed.uninstaller))
        record.keepWhatRemainsOf (InstallRecord::fromText (recordFile.loadFileAsString()), recordExists);

    auto unwritten = [this] (const juce::File& file) {
        worker.errors.add ("Error writing the uninstaller " + Platform::get().nativePathOf (file)
                           + ".\nThe product was installed but cannot be uninstalled from the list of installed programs.");
        worker.log ("   >> error : cannot write " + Platform::get().nativePathOf (file));
        return false;
    };

    auto text = record.toText();
    recordFile.setReadOnly (false);

    if (! recordFile.replaceWithText (text, false, false, "\r\n") || recordFile.loadFileAsString() != text.replace ("\n", "\r\n"))
        return unwritten (recordFile);

    if (uninstaller.getFileExtension() != ".bat")
        return true;

    UninstallScriptContents contents;
    contents.applicationName = appName;
    contents.registryKey = uninstallRegistryKeyFor (worker.plan.appUuid);
    contents.scriptPath = platform.nativePathOf (uninstaller);
    contents.recordPath = platform.nativePathOf (recordFile);
    contents.folders = record.foldersDeepestFirst();

    // The main application first, as the process-end block matters most for it.
    auto files = record.allFiles();
    auto main = platform.nativePathOf (mainApplication);

    if (mainApplication != juce::File() && files.contains (main))
        files.move (files.indexOf (main), 0);

    files.removeString (contents.scriptPath, true);   // it goes last, by itself
    contents.files = files;

    return writeUninstallScriptFile (uninstaller, contents) || unwritten (uninstaller);
}

namespace
{
    // Recorded folders that are a link now lead elsewhere: nothing below them is removed, as in
    // the uninstaller.
    bool liesBelowALink (const juce::String& path, const InstallRecord& older)
    {
        for (auto& folder : older.foldersDeepestFirst())
            if ((path == folder || path.startsWithIgnoreCase (folder + "\\")) && Platform::get().fileForPath (folder).isSymbolicLink())
                return true;

        return false;
    }
}

void InstallationRun::removeWhatIsLeftBehind (const InstallRecord::LeftBehind& left)
{
    auto& platform = Platform::get();

    for (auto& path : left.files)
    {
        auto file = platform.fileForPath (path);

        if (! file.existsAsFile() || liesBelowALink (path, installed.record))
            continue;

        worker.log ("Removing " + path);
        file.setReadOnly (false);   // such as the icon, which the entry keeps read-only

        if (! file.deleteFile())
            worker.errors.add ("Could not remove " + path + ", which " + appName + " " + appVersion
                               + " no longer has.\nMake sure the file is not in use and run the installer again.");
    }

    for (auto& path : left.folders)
        if (! liesBelowALink (path, installed.record))
            removeFolderIfEmpty (platform.fileForPath (path));
}

void InstallationRun::removeOldUninstaller (const juce::StringArray& leftFolders)
{
    auto old = installed.uninstaller;

    if (old == juce::File() || old == uninstaller || ! old.hasFileExtension (".bat;.cmd"))
        return;

    for (auto file : { old, installRecordFileFor (old) })
    {
        file.setReadOnly (false);
        file.deleteFile();
    }

    // The folders that held them, as far as the earlier installation made them.
    for (auto& path : leftFolders)
        removeFolderIfEmpty (Platform::get().fileForPath (path));
}

void InstallationRun::writeUninstallerAndRegistryEntry()
{
    if (uninstaller == juce::File())
        return;

    auto iconFile = iconFolder().getChildFile ("icon.ico");

    if (! writeRecordAndScript (iconFile) || ! uninstaller.existsAsFile())
        return;

    worker.log ("Creating registry entries...");

    UninstallRegistryEntry entry;
    entry.appName = appName;
    entry.appVersion = appVersion;
    entry.appUuid = worker.plan.appUuid;
    entry.companyName = worker.plan.companyName;
    entry.webLink = worker.plan.webLink;
    entry.installLocation = mainFolder;
    entry.iconFolder = iconFile.getParentDirectory();
    // What an earlier run installed outside the main folder and is still there stays listed.
    for (auto& path : installed.extraPaths)
        if (Platform::get().fileForPath (path).exists())
            extraPaths.addIfNotAlreadyThere (path, true);

    entry.extraPaths = extraPaths;
    entry.uninstaller = uninstaller;
    entry.iconData = BinaryData::registry_ico;
    entry.iconSize = BinaryData::registry_icoSize;
    entry.installedBytes = installedBytes;
    worker.wait (worker.pauses.beforeTheEntry);

    bool entryWritten = true;

    writeUninstallRegistryEntry (entry, [this, &entryWritten] (const juce::String& message) {
        entryWritten = false;
        worker.log ("Error creating registry entry...");
        worker.errors.add ("Error creating registry entry... Please contact support.");
        worker.log (message);
        worker.wait (worker.pauses.afterAnEntryError);
    });

    if (entryWritten)
        removeOldUninstaller (leftBehind.folders);
}

} // namespace ZovAudio
