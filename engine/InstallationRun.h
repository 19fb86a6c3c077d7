#pragma once

#include "Installation.h"
#include "InstallRecord.h"
#include "PayloadExtraction.h"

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
    bool findMainFolder();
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
    juce::int64 installedBytes = 0;
    std::unique_ptr<PayloadArchive> archive;
    std::unique_ptr<juce::InterProcessLock> installationLock;   // held while this run installs
};

} // namespace ZovAudio
