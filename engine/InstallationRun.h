#pragma once

#include "Installation.h"
#include "InstallRecord.h"
#include "InUseCheck.h"
#include "InstalledProduct.h"
#include "PayloadExtraction.h"
#include "StagedFiles.h"

namespace ZovAudio
{

/** One pass of the worker over the manifest: the values that live for one run and the steps
    of the installation, with the worker's pauses and log lines. */
class InstallationRun
{
public:
    explicit InstallationRun (Installation& worker);

    /** Installs everything; returns early (installing and posting nothing more) on a stop. */
    void perform();

private:
    bool readObjects();
    bool lockInstallation();
    void findMainFolder();
    /** The main application's object, or the first object when no object is one. */
    const ManifestObject& mainObject() const;
    /** A file a program still holds goes at the next restart, which then completes the run. */
    void leaveToTheRestart (const juce::File& held);
    /** Reads what is installed already; false (refused, nothing written) for a newer version
        the user did not agree to replace. */
    bool acceptInstalledVersion();
    /** Asks, before anything is written, whether a program holds a file the run would replace
        or remove; false (refused, the files and programs named) when one does. */
    bool noFileInUse();
    /** Ends the run before anything is written, with this outcome and these reasons in the log
        and the error list; false, for the caller to return. */
    bool refuseBeforeWriting (Installation::Outcome outcome, const juce::StringArray& reasons);
    /** Moves held files aside for the new ones, their removal left to the next restart; false
        (everything put back) when one cannot be moved. */
    bool moveAsideForRestart (const juce::Array<HeldFile>& held);
    void putBackWhatWasMovedAside();
    /** Asks, before anything is written, whether each volume has room for what the run writes
        there; false (refused, the volumes named) when one has not. */
    bool enoughSpace();
    /** Where this run keeps its journal while it puts its files in place. */
    juce::File journalFile() const;
    /** The files a killed run had put in place join the installed version's record, by object. */
    void adoptFilesOf (const StagingJournal& journal);
    /** Finishes or undoes what a run that was killed while putting its files in place left. */
    void finishAnInterruptedRun();
    /** Opens the journal before the run writes its first file or folder. */
    void startJournal();
    /** The object whose folder holds the journal: the uninstaller's, else the main one. */
    const ManifestObject& journalOwner() const;
    /** Notes a file about to be written under its staged name, or a folder about to be made. */
    void noteInJournal (const juce::File& path, bool isFolder);
    /** The journal goes at the end of a run that changed nothing, and the folders made for it
        with it, as far as they are empty. */
    void closeJournal();
    /** Moves every staged file into place (with a journal); false, everything as it was, when one cannot be. */
    bool putEverythingInPlace();
    /** Removes every staged file and the folders this run made: no target has changed. */
    void leaveEverythingAsItWas();
    /** The post-install programs, once every file is in place. */
    void runPrograms();
    static void stopHereForTests (const char* step);
    /** Removes what the installed version put here that this run did not write again. */
    void removeWhatIsLeftBehind (const InstallRecord::LeftBehind& left);
    /** Once the entry names the new uninstaller: the old one, its record and what held them. */
    void removeOldUninstaller (const juce::StringArray& leftFolders);
    /** The uninstaller and its record must sit where only administrators can write. */
    bool uninstallerFoldersAllowed();
    void installObject (const ManifestObject& object, const juce::String& entryName, int entryIndex);
    /** An object that could not even be looked for (unreadable payload, no entry of its name). */
    void reportObjectFailure (const ManifestObject& object, const juce::String& entryName, const juce::String& failure);
    void writeUninstallerAndRegistryEntry();
    /** The record and the script beside the uninstaller; false (with the error noted) when either
        could not be written whole. */
    bool writeRecordAndScript (const juce::File& iconFile);
    juce::File iconFolder() const;
    static juce::String installErrorText (const juce::String& folderText, const juce::String& failure);
    juce::File fileFor (const juce::String& manifestPath) const;

    Installation& worker;
    juce::Array<ManifestObject> objects;
    juce::String appName, appVersion;
    juce::File mainFolder, mainApplication, uninstaller;
    juce::StringArray extraPaths;
    InstallRecord record;
    InstalledProduct installed;
    InstallRecord::LeftBehind leftBehind;
    std::vector<std::pair<juce::File, juce::File>> movedAside;   // held file -> its old copy
    juce::Array<juce::File> stagedTargets;                       // whose new file waits beside them
    juce::StringArray stagedObjects;                             // the object of each staged target
    std::unique_ptr<juce::FileOutputStream> journalOut;          // while the staged files are written
    juce::Array<juce::File> madeFolders;                         // by this run, in the order made
    std::vector<std::pair<juce::String, juce::File>> programsToRun;
    juce::StringArray installedNow;     // the objects this run wrote whole
    juce::StringArray productObjects;   // every object of this version, chosen or not
    juce::int64 installedBytes = 0;
    std::unique_ptr<PayloadArchive> archive;
    std::unique_ptr<juce::InterProcessLock> installationLock;   // held while this run installs
};

} // namespace ZovAudio
