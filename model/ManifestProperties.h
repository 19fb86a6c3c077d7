#pragma once

#include "ValueTreeWrapper.h"

namespace ZovAudio
{

namespace Ids
{
    const juce::Identifier Manifest ("Manifest");
    const juce::Identifier Objects ("Objects");
    const juce::Identifier HasOpenGLOption ("HasOpenGLOption");
    const juce::Identifier AppName ("AppName");
    const juce::Identifier AppVersion ("AppVersion");
    const juce::Identifier AppUuid ("AppUuid");
    const juce::Identifier CompanyName ("CompanyName");
    const juce::Identifier WebLink ("WebLink");
    const juce::Identifier value ("value");
    const juce::Identifier defaultValue ("defaultValue");

    const juce::Identifier objectName ("objectName");
    const juce::Identifier objectPath ("objectPath");
    const juce::Identifier isMainApplication ("isMainApplication");
    const juce::Identifier isUninstaller ("isUninstaller");
    const juce::Identifier visible ("visible");
    const juce::Identifier allowUserPath ("allowUserPath");
    const juce::Identifier installationOptional ("installationOptional");
    const juce::Identifier defaultSelection ("defaultSelection");
    const juce::Identifier defaultInstallPath ("defaultInstallPath");
    const juce::Identifier runPostInstall ("runPostInstall");
    const juce::Identifier createUninstallBatScript ("createUninstallBatScript");
    const juce::Identifier architectures ("architectures");
}

/** One thing to install: a file or folder of the payload and where it goes. */
struct ManifestObject
{
    juce::String objectName;
    juce::String objectPath;
    bool isMainApplication = false;
    bool isUninstaller = false;
    bool visible = false;
    bool allowUserPath = false;
    bool installationOptional = false;
    bool defaultSelection = false;
    juce::String defaultInstallPath;
    bool runPostInstall = false;
    bool createUninstallBatScript = false;
    juce::String architectures;   // the machines it is for ("x64", "arm64", "x64,arm64"); "" for every machine
};

/** The lock held by every manifest construction and every operation on its object list, so
    that the welcome page and the worker never see the list half-changed. */
juce::CriticalSection& getManifestLock();

/** Whether loading the embedded manifest shows its text on standard output. */
enum class ManifestEcho
{
    toStandardOutput,
    none
};

/** Typed view on a manifest tree: the embedded manifest, or the user's copy of it. */
class ManifestProperties : public ValueTreeWrapper
{
public:
    /** With true, parses the embedded manifest and attaches to it, writing its text and a line
        end to standard output first unless `echo` is none. */
    explicit ManifestProperties (bool loadEmbedded, ManifestEcho echo = ManifestEcho::toStandardOutput);

    /** Parses manifest XML text into a tree of type "Manifest" (invalid when it is not one). */
    static juce::ValueTree parse (const juce::String& xmlText);

    /** The manifest text compiled into the executable. */
    static juce::String getEmbeddedText();

    void initialiseDefaults() override {}

    juce::String getAppName() const { return getString (Ids::AppName); }
    juce::String getAppVersion() const { return getString (Ids::AppVersion); }
    juce::String getCompanyName() const { return getString (Ids::CompanyName); }
    juce::String getWebLink() const { return getString (Ids::WebLink); }
    juce::String getAppUuid() const { return getString (Ids::AppUuid); }

    juce::Array<ManifestObject> getObjects() const;
    void removeObject (const juce::String& objectPath);
    void setObjectInstallPath (const juce::String& objectPath, const juce::String& path);

    bool hasOpenGLOption() const;
    bool getOpenGLDefault() const;

private:
    juce::ValueTree findOpenGLOption() const;
};

}   // namespace ZovAudio
