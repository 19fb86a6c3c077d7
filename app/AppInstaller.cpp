#include "AppInstaller.h"
#include "CrashLog.h"
#include "Elevation.h"
#include "../ui/UI.h"
#include "BinaryData.h"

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

    std::unique_ptr<juce::Drawable> drawableFrom (const char* data, int size)
    {
        return juce::Drawable::createFromImageData (data, (size_t) size);
    }
}

AppInstaller::AppInstaller()
    : ZovApp (0,
              freshTree (RuntimeProperties()),
              freshTree (AppProperties()),
              ManifestProperties (true).getCompanyName(),
              ManifestProperties (true).getAppName() + nameSuffix,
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
    ZovApp::initialise (commandLine);

    runtimeProperties.setBool (Ids::AdminPermissions, isRunningAsAdmin());

    if (isHeadless (commandLine))
    {
        if (! isRunningAsAdmin())
        {
            trace ("Headless installation requires admin privileges. Please start again with elevated privileges.");
            juce::JUCEApplicationBase::appWillTerminateByForce();
            std::exit (1);
        }

        runtimeProperties.setBool (Ids::RunningHeadless, true);

        ManifestProperties embedded (true);
        auto manifestCopy = persistedTree.getOrCreateChildWithName (Ids::Manifest, nullptr);
        manifestCopy.removeAllChildren (nullptr);
        manifestCopy.removeAllProperties (nullptr);
        manifestCopy.copyPropertiesAndChildrenFrom (embedded.getTree(), nullptr);

        installation = std::make_unique<Installation> (*this);
        return;
    }

    std::pair<std::unique_ptr<juce::Drawable>, std::unique_ptr<juce::Drawable>> icons
        { drawableFrom (BinaryData::Close_Normal_svg, BinaryData::Close_Normal_svgSize),
          drawableFrom (BinaryData::Close_Hover_svg, BinaryData::Close_Hover_svgSize) };
    enableSeamlessTitleBar (loadBackground(), std::move (icons));

    appProperties.onNextPageChanged = [this] (AppProperties::PageType page) { runInstallationIfReady ((int) page); };
    runInstallationIfReady (juce::var());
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
