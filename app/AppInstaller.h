#pragma once

#include "CrashLog.h"
#include "Elevation.h"
#include "../framework/ZovApp.h"
#include "../model/AppProperties.h"
#include "../model/ManifestProperties.h"
#include "../model/RuntimeProperties.h"
#include "../engine/Installation.h"
#include "../ui/PageContext.h"

namespace ZovAudio
{

/** The installer application: decides between the windowed and the headless run, starts the
    worker when the installation is due and hands over to an elevated copy when it lacks the
    rights to install. */
class AppInstaller : private CrashLogInstalledFirst,
                     public ZovApp
{
public:
    AppInstaller();
    ~AppInstaller() override;

    void initialise (const juce::String& commandLine) override;
    juce::Component* createMainComponent() override;

    /** Starts the installation when NextPageToShow asks for it (the argument is ignored). */
    void runInstallationIfReady (juce::var);

    RuntimeProperties& getRuntimeProperties()    { return runtimeProperties; }
    AppProperties& getAppProperties() { return appProperties; }

    /** What the pages work with: the shared trees, the shipped manifest, the properties file. */
    Installer::PageContext getPageContext();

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
    ManifestProperties manifest;   // the shipped one, loaded at construction
    std::unique_ptr<Installation> installation;
    bool handedOver = false;   // an elevated copy was started and takes the properties file over

    JUCE_DECLARE_WEAK_REFERENCEABLE (AppInstaller)
};

} // namespace ZovAudio
