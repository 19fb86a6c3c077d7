#include "AppInstaller.h"
#include "CrashLog.h"
#include "Elevation.h"
#include "InstallerIdentity.h"
#include "UnattendedInstall.h"
#include "../ui/UI.h"
#include "BinaryData.h"

#include <iostream>

namespace ZovAudio
{

namespace
{
    // Trace texts: composed at the points where a developer wants them, written nowhere.
    void trace (const juce::String&) {}

    juce::Image loadBackground()
    {
        return juce::ImageCache::getFromMemory (BinaryData::BackgroundGradient_png, BinaryData::BackgroundGradient_pngSize);
    }

    std::pair<int, int> backgroundSize()
    {
        auto image = loadBackground();
        return { image.getWidth(), image.getHeight() };
    }

    juce::ValueTree freshTree (ValueTreeWrapper&& view)
    {
        view.setTree ({}, true);
        return view.getTree();
    }

    // The installer's names are fixed at build time. The manifest is still loaded once for each,
    // as before: every load shows the manifest text on standard output.
    juce::String installerCompany()
    {
        ManifestProperties loaded (true);
        return InstallerIdentity::getCompanyName();
    }

    juce::String installerTitle()
    {
        ManifestProperties loaded (true);
        return InstallerIdentity::getInstallerName();
    }

    std::unique_ptr<juce::Drawable> drawableFrom (const char* data, int size)
    {
        return juce::Drawable::createFromImageData (data, (size_t) size);
    }
}

AppInstaller::AppInstaller()
    : ZovApp (0,
              freshTree (RuntimeProperties()),
              freshTree (AppProperties()),
              installerCompany(),
              installerTitle(),
              ManifestProperties (true).getAppVersion(),
              backgroundSize(),
              new juce::ComponentBoundsConstrainer())
{
    juce::SystemStats::setApplicationCrashHandler (writeCrashLog);

    appProperties.setTree (persistedTree);
    runtimeProperties.setTree (runtimeTree);

    appProperties.setListening (true);
    persistedTree.addListener (&appProperties);
    runtimeProperties.setListening (true);
    runtimeTree.addListener (&runtimeProperties);

    trace ("\n\n========================================");
    trace ("Launching installer...");
}

AppInstaller::~AppInstaller()
{
    trace ("Ending installer...");
    installation.reset();

    if (appProperties.getNextPage() != AppProperties::Install)
        propertiesFile.getFile().deleteFile();

    masterReference.clear();
}

void AppInstaller::initialise (const juce::String& commandLine)
{
    // --help and --list need no rights and end the program before any window exists.
    const auto options = parseCommandLine (commandLine);
    const auto programName = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFileName();

    if (options.help || options.list)
        endAtOnce (UnattendedInstall::answerOrRefuse (options, manifest.getObjects(), programName));

    ZovApp::initialise (commandLine);

    runtimeProperties.setBool (Ids::AdminPermissions, isRunningAsAdmin());

    if (isHeadless (commandLine))
    {
        if (! isRunningAsAdmin())
        {
            trace ("Headless installation requires admin privileges. Please start again with elevated privileges.");
            endAtOnce (1);
        }

        // Bad arguments: nothing is installed (exit code 2).
        if (auto code = UnattendedInstall::answerOrRefuse (options, manifest.getObjects(), programName); code >= 0)
            endAtOnce (code);

        runtimeProperties.setBool (Ids::RunningHeadless, true);

        ManifestProperties embedded (true);
        auto manifestCopy = persistedTree.getOrCreateChildWithName (Ids::Manifest, nullptr);
        manifestCopy.removeAllChildren (nullptr);
        manifestCopy.removeAllProperties (nullptr);
        manifestCopy.copyPropertiesAndChildrenFrom (embedded.getTree(), nullptr);
        UnattendedInstall::applyChoices (options, manifestCopy);

        juce::String logProblem;
        auto logSink = UnattendedInstall::openLog (options, logProblem);

        if (logProblem.isNotEmpty())
        {
            std::cerr << "Nothing was installed: " << logProblem << ".\n" << std::flush;
            endAtOnce (UnattendedInstall::badArguments);
        }

        installation = std::make_unique<Installation> (*this);
        installation->onLogLine = logSink;   // before any posted line can arrive
        return;
    }

    std::pair<std::unique_ptr<juce::Drawable>, std::unique_ptr<juce::Drawable>> icons
        { drawableFrom (BinaryData::Close_Normal_svg, BinaryData::Close_Normal_svgSize),
          drawableFrom (BinaryData::Close_Hover_svg, BinaryData::Close_Hover_svgSize) };
    enableSeamlessTitleBar (loadBackground(), std::move (icons));

    appProperties.onNextPageChanged = [this] (AppProperties::PageType page) { runInstallationIfReady ((int) page); };
    runInstallationIfReady (juce::var());
}

void AppInstaller::endAtOnce (int exitCode)
{
    juce::JUCEApplicationBase::appWillTerminateByForce();
    std::exit (exitCode);
}

void AppInstaller::systemRequestedQuit()
{
    juce::JUCEApplicationBase::quit();
}

juce::Component* AppInstaller::createMainComponent()
{
    return new Installer::UI (getPageContext(), getTitleBarHeight());
}

Installer::PageContext AppInstaller::getPageContext()
{
    return { persistedTree, runtimeTree, manifest.getTree(), propertiesFile.getFile() };
}

void AppInstaller::runInstallationIfReady (juce::var)
{
    trace ("runInstallationIfReady");

    if (appProperties.getNextPage() != AppProperties::Install)
    {
        trace ("Not starting installation, next page setting is: " + juce::String ((int) appProperties.getNextPage()));
        return;
    }

    trace ("Trying to start installation");

    if (isRunningAsAdmin())
    {
        trace ("Starting installation with admin privileges");
        installation.reset();
        installation = std::make_unique<Installation> (*this);
        runtimeProperties.toggleChangePage();
        return;
    }

    trace ("App doesn't have admin privileges. Elevating...");
    juce::WeakReference<AppInstaller> weakThis (this);
    auto onResult = [weakThis] (bool success)
    {
        if (auto* self = weakThis.get())
            self->onElevationResult (success);
    };

    if (persistedTree.isValid())
        propertiesFile.saveNow();

    relaunchElevated (onResult);
}

void AppInstaller::onElevationResult (bool success)
{
    trace (juce::String ("Elevation result: ") + (success ? "success" : "failure"));

    if (success)
        propertiesFile.saveNow();
    else
        propertiesFile.getFile().deleteFile();
}

} // namespace ZovAudio
