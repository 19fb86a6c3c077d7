#pragma once

#include "CrashLog.h"
#include "Elevation.h"
#include "../framework/ZovApp.h"
#include "../model/AppProperties.h"
#include "../model/ManifestProperties.h"
#include "../model/RuntimeProperties.h"
#include "../engine/Installation.h"
#include "../engine/InstalledProduct.h"
#include "../ui/PageContext.h"

namespace ZovAudio
{

/** The shipped manifest, loaded (and shown on standard output, unless the run only answers) once,
    before the application base that takes its names. */
struct ShippedManifestFirst
{
    ShippedManifestFirst();
    ManifestProperties manifest;
};

/** The installer application: decides between the windowed and the headless run, starts the
    worker when the installation is due, hands over to an elevated copy when it lacks the rights
    to install, and turns how an installation ended into a page or an exit code. */
class AppInstaller : private CrashLogInstalledFirst,
                     private ShippedManifestFirst,
                     public ZovApp
{
public:
    AppInstaller();
    ~AppInstaller() override;

    void initialise (const juce::String& commandLine) override;
    juce::Component* createMainComponent() override;

    /** Starts the installation when NextPageToShow asks for it (the argument is ignored). */
    void runInstallationIfReady (juce::var);

    /** What the pages work with: the shared trees, the shipped manifest, the properties file. */
    Installer::PageContext getPageContext();

    /** What an installation of the saved choices (the "Manifest" child of the persisted tree)
        works on: its plan, the payload, what this machine has installed. */
    InstallationInputs inputsForSavedChoices (InstallationPauses pauses);

    /** Starts the worker on the saved choices (the "Manifest" child of the persisted tree). */
    void startInstallation (InstallationPauses pauses);

    /** The one place an installation's end is shown: an exit code in a headless run; in a
        window, the page of files in use or the result page. */
    void showOutcome (const InstallationOutcome& outcome);

    // For tests only: the typed views of the two trees, as the application keeps them.
    RuntimeProperties& getRuntimeProperties() { return runtimeProperties; }
    AppProperties& getAppProperties() { return appProperties; }

private:
    void onElevationResult (const RelaunchOutcome& outcome);

    /** Without rights, before asking for them: when programs hold files the installation would
        replace, the page that names them instead. */
    bool showFilesInUse();

    /** Back to the welcome page, in memory and on disk, after a relaunch that did not hand over. */
    void forgetHandOver();

    /** Ends the application with this exit code, through its quit: the message loop ends and
        everything shuts down in order. */
    void endWith (int exitCode);

    RuntimeProperties runtimeProperties;
    AppProperties appProperties;
    InstalledProduct installed;   // as the start found it, in the scope of the start
    std::unique_ptr<Installation> installation;
    bool handedOver = false;   // an elevated copy was started and takes the properties file over

    JUCE_DECLARE_WEAK_REFERENCEABLE (AppInstaller)
};

}   // namespace ZovAudio
