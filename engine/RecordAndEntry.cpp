#include "RecordAndEntry.h"
#include "EmptyFolders.h"
#include "PathSet.h"
#include "Replacement.h"
#include "RunFiles.h"
#include "UninstallRegistryEntry.h"
#include "UninstallScript.h"
#include "../platform/Disk.h"

namespace ZovAudio
{

namespace
{
    // Recorded folders that are a link now lead elsewhere: nothing below them is removed, as in
    // the uninstaller.
    bool liesBelowALink (const juce::String& path, const InstallRecord& older, Platform& platform)
    {
        for (auto& folder : older.foldersDeepestFirst())
            if ((path == folder || path.startsWithIgnoreCase (folder + "\\")) && Disk::isLink (platform.fileForPath (folder)))
                return true;

        return false;
    }

    // What the installed version has and this run did not write again: removed while it is what
    // the installation wrote. A file changed since (a user's edited preset, another vendor's file
    // at a recorded name) stays, is named, and is no longer the installation's: the paths of
    // those are returned.
    PathSet removeWhatIsLeftBehind (RunState& run, const InstallRecord::LeftBehind& left)
    {
        auto& platform = run.platform;
        const auto& older = run.installed.record;
        PathSet changed;

        for (auto& path : left.files)
        {
            auto file = platform.fileForPath (path);

            if (! Disk::isFile (file) || liesBelowALink (path, older, platform))
                continue;

            // A line of an earlier release's record knows no size or CRC-32: it is acted on as that
            // release did, within the product's folders (see trustedPartOf).
            if (auto written = older.writtenCheckOf (path); written.has_value() && ! isStillAsWritten (file, *written))
            {
                run.log ("Keeping " + path + ": it changed since the installation wrote it.");
                changed.add (path);
                continue;
            }

            run.log ("Removing " + path);

            // Read-only ones too (such as the icon, which the entry keeps read-only).
            if (! RunFiles::remove (file))
                run.addError ("Could not remove " + path + ", which " + run.plan.appName + " " + run.plan.appVersion
                              + " no longer has.\nMake sure the file is not in use and run the installer again.");
        }

        for (auto& path : left.folders)
            if (! liesBelowALink (path, older, platform))
                EmptyFolders::removeIfEmpty (platform.fileForPath (path));

        return changed;
    }

    bool unwritten (RunState& run, const juce::File& file)
    {
        auto path = run.platform.nativePathOf (file);
        run.addError ("Error writing the uninstaller " + path
                      + ".\nThe product was installed but cannot be uninstalled from the list of installed programs.");
        run.log ("   >> error : cannot write " + path);
        return false;
    }

    UninstallScriptContents scriptContents (RunState& run)
    {
        auto& platform = run.platform;
        UninstallScriptContents contents;
        contents.applicationName = run.plan.appName;
        contents.registryKey = run.plan.entryKey().path;
        contents.forCurrentUser = run.plan.scope == InstallScope::user;
        contents.scriptPath = platform.nativePathOf (run.plan.uninstaller);
        contents.recordPath = platform.nativePathOf (run.plan.installRecord);
        contents.journalPath = platform.nativePathOf (run.plan.journal);
        contents.folders = run.record.foldersDeepestFirst();

        // The main application first, as the process-end block matters most for it.
        auto files = run.record.allFiles();
        auto main = platform.nativePathOf (run.plan.mainApplication);

        if (run.plan.mainApplication != juce::File() && files.contains (main))
            files.move (files.indexOf (main), 0);

        files.removeString (contents.scriptPath, true);   // it goes last, by itself
        contents.files = files;

        for (auto& file : files)
        {
            auto written = run.record.writtenCheckOf (file);
            contents.fileSizes.add (written.has_value() ? written->size : -1);
        }

        return contents;
    }

    // The icon that the entry writes, and the uninstaller's folder: the record's own object. Added
    // before anything is found left behind, as both are the run's own again.
    void recordTheEntrysOwnFiles (RunState& run)
    {
        auto& platform = run.platform;
        const auto& plan = run.plan;
        auto& own = run.record.objectNamed ("Uninstaller and the icon of its entry");
        auto icon = platform.nativePathOf (plan.entryIcon);

        if (! own.files.contains (icon))
            own.addFile (icon, SizeAndCrc { (juce::int64) run.inputs.entryIcon.getSize(),
                                            zipCrc32 (0, run.inputs.entryIcon.getData(), run.inputs.entryIcon.getSize()) });

        // Its folder is gone when the object that should have made it failed: made here, it is
        // the installation's too.
        WrittenPaths made;
        made.createFolder (plan.uninstaller.getParentDirectory());

        for (auto& folder : made.getFolders())
            own.folders.add (platform.nativePathOf (folder));
    }

    // The record and the script beside the uninstaller; false (with the error noted) when either
    // could not be written whole.
    bool writeRecordAndScript (RunState& run, const InstallRecord::LeftBehind& leftBehind)
    {
        auto& platform = run.platform;
        const auto& plan = run.plan;

        run.record.product = plan.appName;
        run.record.version = plan.appVersion;

        // What an earlier installation left and is still there stays in the record until it is
        // removed; a file changed since is no longer the installation's.
        const auto changed = removeWhatIsLeftBehind (run, leftBehind);
        auto recordExists = [&platform, &changed] (const juce::String& path) {
            return ! changed.contains (path) && Disk::exists (platform.fileForPath (path));
        };
        run.record.keepWhatRemainsOf (run.installed.record, recordExists);

        // A record beside the new uninstaller that the entry does not name: a run killed before
        // its entry. Without an entry there is no installation, and whatever lies there is not ours.
        if (run.installed.isInstalled() && Disk::isFile (plan.installRecord)
            && plan.installRecord != installRecordFileFor (run.installed.uninstaller))
        {
            juce::StringArray ignored;
            run.record.keepWhatRemainsOf (trustedPartOf (InstallRecord::fromText (Disk::textOf (plan.installRecord)), plan,
                                                         run.folders, ignored),
                                          recordExists);
        }

        auto text = run.record.toText();

        if (! RunFiles::remove (plan.installRecord) || ! RunFiles::replaceWithText (plan.installRecord, text)
            || Disk::textOf (plan.installRecord) != text.replace ("\n", "\r\n"))
            return unwritten (run, plan.installRecord);

        if (plan.uninstaller.getFileExtension() != ".bat")
            return true;

        return writeUninstallScriptFile (plan.uninstaller, scriptContents (run)) || unwritten (run, plan.uninstaller);
    }

    // Once the entry names the new uninstaller: the old one, its record and what held them.
    void removeOldUninstaller (RunState& run, const juce::StringArray& leftFolders)
    {
        auto old = run.installed.uninstaller;

        if (old == juce::File() || old == run.plan.uninstaller || ! old.hasFileExtension (".bat;.cmd"))
            return;

        for (auto file : { old, installRecordFileFor (old) })
            RunFiles::remove (file);

        // The folders that held them, as far as the earlier installation made them.
        for (auto& path : leftFolders)
            EmptyFolders::removeIfEmpty (run.platform.fileForPath (path));
    }

    bool writeEntry (RunState& run)
    {
        const auto& plan = run.plan;
        run.log ("Creating registry entries...");

        UninstallRegistryEntry entry;
        entry.appName = plan.appName;
        entry.displayName = plan.entryDisplayName();
        entry.hive = hiveFor (plan.scope);
        entry.appVersion = plan.appVersion;
        entry.appUuid = plan.appUuid;
        entry.companyName = plan.companyName;
        entry.webLink = plan.webLink;
        entry.installLocation = plan.mainFolder;
        entry.iconFolder = plan.entryIcon.getParentDirectory();

        // What an earlier run installed outside the main folder and is still there stays listed.
        for (auto& path : run.installed.extraPaths)
            if (Disk::exists (run.platform.fileForPath (path)))
                run.extraPaths.addIfNotAlreadyThere (path, true);

        entry.extraPaths = run.extraPaths;
        entry.uninstaller = plan.uninstaller;
        entry.iconData = run.inputs.entryIcon.getData();
        entry.iconSize = (int) run.inputs.entryIcon.getSize();
        entry.installedBytes = run.installedBytes;
        run.host.pause (run.inputs.pauses.beforeTheEntry);

        bool entryWritten = true;

        writeUninstallRegistryEntry (entry, [&run, &entryWritten] (const juce::String& message) {
            entryWritten = false;
            run.log ("Error creating registry entry...");
            run.addError ("Error creating registry entry... Please contact support.");
            run.log (message);
            run.host.pause (run.inputs.pauses.afterAnEntryError);
        });

        return entryWritten;
    }
}

void RecordAndEntry::write (RunState& run)
{
    if (run.plan.uninstaller == juce::File())
        return;

    recordTheEntrysOwnFiles (run);

    // What the installed version has and this run did not write again goes: the files of the
    // objects this run wrote anew, and of those this version no longer has at all.
    const auto replaced = replacedBy (run.plan, run.installed.record, run.platform);
    const auto leftBehind = run.record.leftBehindFrom (run.installed.record, [&replaced] (const juce::String& name) {
        return replaced.replacesObject (name);
    });

    if (! writeRecordAndScript (run, leftBehind) || ! Disk::isFile (run.plan.uninstaller))
        return;

    if (writeEntry (run))
        removeOldUninstaller (run, leftBehind.folders);
}

}   // namespace ZovAudio
