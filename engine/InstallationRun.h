#pragma once

#include "Installation.h"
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
    void installObject (const ManifestObject& object, const juce::String& entryName, int entryIndex);
    /** An object that could not even be looked for (unreadable payload, no entry of its name). */
    void reportObjectFailure (const ManifestObject& object, const juce::String& entryName, const juce::String& failure);
    void writeUninstallerAndRegistryEntry();
    static juce::String installErrorText (const juce::String& folderText, const juce::String& failure);
    juce::File fileFor (const juce::String& manifestPath) const;

    Installation& worker;
    juce::Array<ManifestObject> objects;
    juce::String appName, appVersion;
    juce::File mainFolder, mainApplication, uninstaller;
    juce::StringArray extraPaths;
    juce::int64 installedBytes = 0;
    std::unique_ptr<PayloadArchive> archive;
    std::unique_ptr<juce::InterProcessLock> installationLock;   // held while this run installs
};

} // namespace ZovAudio
