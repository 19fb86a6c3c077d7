/*
 * Runs the application from start to end: the constructor settles the properties file and its
 * tree, initialise makes the repaint pump and the window unless the run is headless, and shutdown
 * takes both down. Changing the title bar goes through the same window creation, which replaces a
 * window that exists. The window only borrows the title bar's look-and-feel, so it is detached
 * before a window goes.
 */
#include "ZovApp.h"
#include "../platform/Platform.h"

namespace ZovAudio
{

juce::File ZovApp::getRoamingFolder()
{
    // An empty or relative answer must not reach juce::File, which expects an absolute path.
    auto roaming = Platform::get().getSpecialFolderPath (Platform::SpecialFolder::roamingAppData);
    return juce::File::isAbsolutePath (roaming) ? juce::File (roaming) : juce::File::getCurrentWorkingDirectory();
}

juce::File ZovApp::getDataFolder (const juce::String& company, const juce::String& application)
{
    return getRoamingFolder().getChildFile (company).getChildFile (application);
}

namespace
{
    // Folders below the roaming one are the application's own: none of them may be a link.
    ValueTreeFile::Options belowRoamingFolder (ValueTreeFile::Options options)
    {
        // A root the caller chose is kept; only an unset one is filled in.
        if (options.root == juce::File())
            options.root = ZovApp::getRoamingFolder();

        return options;
    }
}

juce::String ZovApp::getPropertiesFileName (const juce::ValueTree& persisted, const juce::String& application)
{
    // A tree of type AppProperties gives "AppProperties.properties"; without a valid tree, "My
    // Tool" gives "My_ToolApp.properties".
    if (persisted.isValid())
        return persisted.getType().toString() + ".properties";

    return application.replace (" ", "_") + "App.properties";
}

// persistedTree refers to the tree inside propertiesFile, so propertiesFile has to be declared
// before it. The constrainer is owned from here on.
ZovApp::ZovApp (juce::ValueTree runtime, juce::ValueTree persisted,
                const juce::String& company, const juce::String& application, const juce::String& version,
                std::pair<int, int> windowSize, juce::ComponentBoundsConstrainer* constrainer,
                std::optional<ValueTreeFile::Options> fileOptions)
    : companyName (company),
      applicationName (application),
      applicationVersion (version),
      propertiesFile (persisted,
                      fileOptions ? getDataFolder (company, application).getChildFile (getPropertiesFileName (persisted, application))
                                  : juce::File(),
                      belowRoamingFolder (fileOptions.value_or (ValueTreeFile::Options()))),
      runtimeTree (runtime),
      initialWindowSize (windowSize),
      boundsConstrainer (constrainer),
      persistedTree (propertiesFile.getTree())
{
}

ZovApp::~ZovApp()
{
    // Members are destroyed in reverse order of declaration, titleBarLookAndFeel before
    // mainWindow: a window still here would be left pointing at a look-and-feel already gone.
    if (mainWindow != nullptr)
        mainWindow->setLookAndFeel (nullptr);
}

void ZovApp::initialise (const juce::String&)
{
    if (! isHeadless (getCommandLineParameterArray()))
    {
        repaintPump = std::make_unique<WineRepaintPump>();
        createMainWindow();
    }
}

void ZovApp::shutdown()
{
    if (mainWindow != nullptr)
        mainWindow->setLookAndFeel (nullptr);

    mainWindow.reset();
    repaintPump.reset();
}

void ZovApp::createMainWindow()
{
    if (mainWindow != nullptr)
    {
        // An OpenGL context that is still starting up while the next window starts its own, and
        // then goes away with its window, can take the process down in the driver: the old
        // window stops rendering before the new one exists.
        mainWindow->releaseOpenGL();
        mainWindow->setLookAndFeel (nullptr);
    }

    // Called for every new window, so it has to return a fresh component: the old window still
    // owns the previous one.
    auto* content = createMainComponent();
    mainWindow = std::make_unique<ZovMainWindow> (*this, getApplicationName(), content, runtimeTree, persistedTree,
                                                  openGLDefault, initialWindowSize, boundsConstrainer.get());
    // The window's constructor turned resizing on; the application's own setting has the last
    // word.
    mainWindow->setResizable (resizable, resizable);

    if (customTitleBar)
    {
        mainWindow->setUsingNativeTitleBar (false);
        mainWindow->setTitleBarHeight (titleBarLookAndFeel.titleBarHeight);

        if (&mainWindow->getLookAndFeel() != &titleBarLookAndFeel)
            mainWindow->setLookAndFeel (&titleBarLookAndFeel);
    }

    mainWindow->setVisible (true);
}

void ZovApp::enableSeamlessTitleBar (juce::Image background,
                                     std::pair<std::unique_ptr<juce::Drawable>, std::unique_ptr<juce::Drawable>> icons)
{
    // createMainWindow reads the flag and the height, so both are set before it runs.
    customTitleBar = true;
    titleBarLookAndFeel.backgroundImage = background;
    titleBarLookAndFeel.titleBarHeight = 30;
    titleBarLookAndFeel.closeButtonIcons = std::move (icons);
    createMainWindow();
}

}   // namespace ZovAudio
