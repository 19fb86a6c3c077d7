#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

#include "SeamlessTitlebarLAF.h"
#include "ValueTreeFile.h"
#include "WineRepaintPump.h"
#include "ZovMainWindow.h"

namespace ZovAudio
{

/** Base class of the maker's desktop applications: owns the persisted and the runtime property
    trees, the main window and the look-and-feel of the seamless title bar. */
class ZovApp : public juce::JUCEApplication
{
public:
    ZovApp (juce::ValueTree runtimeTree, juce::ValueTree persistedTree,
            const juce::String& companyName, const juce::String& applicationName,
            const juce::String& applicationVersion, std::pair<int, int> initialWindowSize,
            juce::ComponentBoundsConstrainer* boundsConstrainer,
            std::optional<ValueTreeFile::Options> propertiesFileOptions = ValueTreeFile::Options());
    ~ZovApp() override;

    const juce::String getApplicationName() override { return applicationName; }
    const juce::String getApplicationVersion() override { return applicationVersion; }
    void initialise (const juce::String& commandLine) override;
    void shutdown() override;

    /** The window's content; the window owns what this returns. */
    virtual juce::Component* createMainComponent() = 0;

    /** Switches to the seamless title bar drawn from the background image, and recreates the window. */
    void enableSeamlessTitleBar (juce::Image background,
                                 std::pair<std::unique_ptr<juce::Drawable>, std::unique_ptr<juce::Drawable>> icons);

    /** The roaming application data folder (or the working folder when the system names none). */
    static juce::File getRoamingFolder();

    const juce::String& getCompanyName() const { return companyName; }
    int getTitleBarHeight() const { return titleBarLookAndFeel.titleBarHeight; }

    // For tests only: the window and the trees and file the application keeps.
    ZovMainWindow* getMainWindow() const { return mainWindow.get(); }
    juce::ValueTree& getPersistedTree() { return persistedTree; }
    juce::ValueTree& getRuntimeTree() { return runtimeTree; }
    ValueTreeFile& getPropertiesFile() { return propertiesFile; }

    /** How the tests make the window and reach the rules for the data folder, the properties
        file's name and the headless switch: defined in tests/FrameworkTestAccess.h. */
    struct TestAccess;

protected:
    std::unique_ptr<ZovMainWindow> mainWindow;
    SeamlessTitlebarLAF titleBarLookAndFeel;
    juce::String companyName, applicationName, applicationVersion;
    bool customTitleBar = false;
    ValueTreeFile propertiesFile;
    juce::ValueTree runtimeTree;
    std::pair<int, int> initialWindowSize;
    bool openGLDefault = false;
    std::unique_ptr<juce::ComponentBoundsConstrainer> boundsConstrainer;
    bool resizable = false;

    juce::ValueTree& persistedTree;

private:
    /** (Re)creates and shows the main window. */
    void createMainWindow();

    /** The folder of this application's data: roaming application data / company / application. */
    static juce::File getDataFolder (const juce::String& companyName, const juce::String& applicationName);

    /** The properties file's name for a persisted tree of this application. */
    static juce::String getPropertiesFileName (const juce::ValueTree& persistedTree, const juce::String& applicationName);

    /** A headless run: one of the arguments is "--headless" itself (a folder or a file name that
        merely contains it is no switch). */
    static bool isHeadless (const juce::StringArray& arguments) { return arguments.contains ("--headless"); }

    std::unique_ptr<WineRepaintPump> repaintPump;
};

}   // namespace ZovAudio
