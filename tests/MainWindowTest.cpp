// The main window on a real screen: these need an X display and skip without one. ctest runs
// them only on a virtual screen of their own (window.unit_tests_on_screen), where a skip fails.
#include <gtest/gtest.h>

#include "framework/OpenGLPreference.h"
#include "framework/WindowPlacement.h"
#include "FrameworkTestAccess.h"
#include "BinaryData.h"
#include "JucePrinters.h"
#include "RoamingFolderPlatform.h"
#include "ScopedTempFolder.h"

using namespace ZovAudio;

namespace
{
const char* const company = "Zov Audio";
const char* const appName = "Quorvex Light Installer";

// The framework base as the installer uses it, except that quitting is only counted.
struct WindowTestApp : ZovApp
{
    explicit WindowTestApp (std::pair<int, int> size = { 495, 660 })
        : ZovApp (juce::ValueTree ("RuntimeProperties"), juce::ValueTree ("AppProperties"),
                  company, appName, "1.1.2", size, new juce::ComponentBoundsConstrainer())
    {
    }

    void systemRequestedQuit() override { ++quitRequests; }

    // Content of some other size: the stored position decides the window's.
    juce::Component* createMainComponent() override
    {
        auto* content = new juce::Component();
        content->setSize (600, 400);
        return content;
    }

    void useSeamlessTitleBar()
    {
        auto background = juce::ImageCache::getFromMemory (BinaryData::BackgroundGradient_png,
                                                           BinaryData::BackgroundGradient_pngSize);
        enableSeamlessTitleBar (background,
                                { juce::Drawable::createFromImageData (BinaryData::Close_Normal_svg, (size_t) BinaryData::Close_Normal_svgSize),
                                  juce::Drawable::createFromImageData (BinaryData::Close_Hover_svg, (size_t) BinaryData::Close_Hover_svgSize) });
    }

    juce::ValueTree uiChild() { return persistedTree.getChildWithName (Ids::UiPersistentProperties); }
    juce::String storedPosition() { return uiChild()[Ids::windowPosition].toString(); }

    int quitRequests = 0;
};

bool hasDisplay()
{
    return juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty()
           && juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

juce::Rectangle<int> userArea()
{
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
}

void pumpMessages (int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

// Runs the message loop until the condition holds; generous, for a loaded machine.
bool waitFor (std::function<bool()> condition, int timeoutMs = 8000)
{
    for (auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
         juce::Time::getMillisecondCounter() < end;)
    {
        if (condition())
            return true;

        pumpMessages (50);
    }

    return condition();
}

juce::String positionInFile (const juce::File& file)
{
    juce::FileInputStream in (file);
    auto tree = in.openedOk() ? juce::ValueTree::readFromStream (in) : juce::ValueTree();
    return tree.getChildWithName (Ids::UiPersistentProperties)[Ids::windowPosition].toString();
}

struct PositionWrites : juce::ValueTree::Listener
{
    int count = 0;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& p) override
    {
        count += p == Ids::windowPosition ? 1 : 0;
    }
};

class MainWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! hasDisplay())
            GTEST_SKIP() << "needs an X display";
    }

    void TearDown() override
    {
        if (app != nullptr)
            app->shutdown();

        app.reset();
    }

    WindowTestApp& startApp (std::pair<int, int> size = { 495, 660 })
    {
        if (app != nullptr)
            app->shutdown();

        app.reset();
        app = std::make_unique<WindowTestApp> (size);
        return *app;
    }

    juce::File glFile() const { return roaming.child ("Application Support/Zov Audio/Quorvex Light Installer/gl"); }

    Testing::ScopedTempFolder roaming;
    Testing::RoamingFolderPlatform platform { roaming.folder.getFullPathName() };
    std::unique_ptr<WindowTestApp> app;
};

TEST_F (MainWindow, FirstStartOpensCentredInTheUserAreaAndStoresThatRectangle)
{
    auto& a = startApp();
    ASSERT_FALSE (a.uiChild().isValid());
    ZovApp::TestAccess::createMainWindow (a);

    auto* window = a.getMainWindow();
    ASSERT_NE (window, nullptr);
    auto expected = WindowPlacement::centredIn (userArea(), { 495, 660 });

    EXPECT_EQ (window->getScreenBounds(), expected);
    EXPECT_EQ (a.storedPosition(), expected.toString());
    EXPECT_TRUE (window->isVisible());
    EXPECT_TRUE (window->isOnDesktop());
    EXPECT_EQ (window->getName(), appName);
    EXPECT_NE (window->getContentComponent(), nullptr);

    // Exactly one child per tree; the runtime one says whether the window is active.
    EXPECT_EQ (a.getPersistedTree().getNumChildren(), 1);
    auto runtimeChild = a.getRuntimeTree().getChildWithName (Ids::UiRuntimeProperties);
    ASSERT_TRUE (runtimeChild.isValid());
    EXPECT_TRUE (runtimeChild.hasProperty (Ids::IsActiveWindow));
    EXPECT_EQ (a.getRuntimeTree().getNumChildren(), 1);

    // No preference yet: created off, and the window draws in software.
    EXPECT_EQ (glFile().loadFileAsString(), "0");
    EXPECT_FALSE (window->isUsingOpenGL());

    // The properties file follows about a second later.
    auto file = a.getPropertiesFile().getFile();
    EXPECT_TRUE (waitFor ([&] { return positionInFile (file) == expected.toString(); })) << positionInFile (file);
}

TEST_F (MainWindow, StoredPositionWinsInsideTheUserAreaUnlessItIsNarrowerThanTwoPixels)
{
    struct Case
    {
        const char* stored;
        bool used;
    };
    const Case cases[] = {
        { "300 200 495 660", true },
        { "300 200 2 660", true },
        { "300 200 1 660", false },
        { "300 200 0 660", false },
        { "abc", false },
        { "", false },
        { "-3000 9000 495 660", true },   // on no display today: moved inside the nearest
    };

    for (auto& c : cases)
    {
        auto& a = startApp();
        juce::ValueTree ui (Ids::UiPersistentProperties);
        ui.setProperty (Ids::windowPosition, c.stored, nullptr);
        ui.setProperty (Ids::Zoom, 1.0, nullptr);
        a.getPersistedTree().appendChild (ui, nullptr);

        ZovApp::TestAccess::createMainWindow (a);

        auto expected = c.used ? WindowPlacement::fitWithin (userArea(), juce::Rectangle<int>::fromString (c.stored)).onScreen
                               : WindowPlacement::centredIn (userArea(), { 495, 660 });
        EXPECT_EQ (a.getMainWindow()->getBounds(), expected) << "stored \"" << c.stored << "\"";
        EXPECT_EQ (a.storedPosition(), expected.toString()) << "stored \"" << c.stored << "\"";
        EXPECT_EQ (a.getPersistedTree().getNumChildren(), 1);
        EXPECT_EQ (a.uiChild(), ui);
    }
}

TEST_F (MainWindow, MovesAndResizesOfTheShownWindowAreStoredAndOthersMoveTheWindow)
{
    auto& a = startApp();
    ZovApp::TestAccess::createMainWindow (a);
    auto* window = a.getMainWindow();
    auto start = window->getScreenBounds();

    PositionWrites writes;
    auto ui = a.uiChild();   // listeners belong to this tree object, so it must stay
    ui.addListener (&writes);

    window->setTopLeftPosition (start.getX() + 10, start.getY());
    EXPECT_EQ (a.storedPosition(), start.translated (10, 0).toString());
    EXPECT_EQ (window->getScreenBounds(), start.translated (10, 0));   // the own write did not come back

    window->setSize (500, 600);
    EXPECT_EQ (a.storedPosition(), start.translated (10, 0).withSize (500, 600).toString());
    auto writesWhileShown = writes.count;
    EXPECT_GE (writesWhileShown, 2);

    // Another view of the same tree moves the window.
    Properties::UiPersistentProperties other;
    other.setTree (a.getPersistedTree());
    other.setWindowPosition ({ 100, 120, 495, 660 });
    EXPECT_EQ (window->getBounds(), juce::Rectangle<int> (100, 120, 495, 660));

    // The file follows.
    auto file = a.getPropertiesFile().getFile();
    EXPECT_TRUE (waitFor ([&] { return positionInFile (file) == "100 120 495 660"; })) << positionInFile (file);

    // Bounds set while hidden are not the user's doing.
    window->setVisible (false);
    writes.count = 0;
    window->setBounds (5, 5, 300, 300);
    EXPECT_EQ (writes.count, 0);
    EXPECT_EQ (a.storedPosition(), "100 120 495 660");

    ui.removeListener (&writes);
}

TEST_F (MainWindow, ActiveStateIsReportedToTheRuntimeTreesListeners)
{
    auto& a = startApp();
    ZovApp::TestAccess::createMainWindow (a);
    auto* window = a.getMainWindow();
    auto runtimeChild = a.getRuntimeTree().getChildWithName (Ids::UiRuntimeProperties);

    pumpMessages (300);
    EXPECT_EQ ((bool) runtimeChild[Ids::IsActiveWindow], window->isActiveWindow());

    struct ActiveWrites : juce::ValueTree::Listener
    {
        int count = 0;
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& p) override
        {
            count += p == Ids::IsActiveWindow ? 1 : 0;
        }
    } writes;

    runtimeChild.setProperty (Ids::IsActiveWindow, ! window->isActiveWindow(), nullptr);
    runtimeChild.addListener (&writes);

    window->activeWindowStatusChanged();
    EXPECT_EQ (writes.count, 1);
    EXPECT_EQ ((bool) runtimeChild[Ids::IsActiveWindow], window->isActiveWindow());

    runtimeChild.removeListener (&writes);
}

TEST_F (MainWindow, SeamlessWindowHasOneCloseButtonThatAsksToQuitWithoutSaving)
{
    auto& a = startApp();
    ZovApp::TestAccess::createMainWindow (a);   // plain first, as the base's initialise does
    a.useSeamlessTitleBar();                    // then again, seamless

    auto* window = a.getMainWindow();
    ASSERT_NE (window, nullptr);
    EXPECT_FALSE (window->isUsingNativeTitleBar());
    EXPECT_FALSE (window->isResizable());
    EXPECT_EQ (window->getTitleBarHeight(), 30);
    EXPECT_EQ (window->getBounds().getWidth(), 495);
    EXPECT_EQ (window->getBounds().getHeight(), 660);
    EXPECT_EQ (a.getPersistedTree().getNumChildren(), 1);

    auto* close = window->getCloseButton();
    ASSERT_NE (close, nullptr);
    EXPECT_EQ (close->getBounds(), juce::Rectangle<int> (471, 6, 18, 18));
    EXPECT_TRUE (close->isVisible());
    EXPECT_TRUE (window->getMinimiseButton()->getBounds().isEmpty());
    EXPECT_TRUE (window->getMaximiseButton()->getBounds().isEmpty());

    // Nothing is written at that moment: the position is already where it belongs.
    PositionWrites writes;
    auto ui = a.uiChild();
    ui.addListener (&writes);
    window->setTopLeftPosition (window->getX() + 1, window->getY());
    ASSERT_EQ (writes.count, 1);
    window->closeButtonPressed();
    EXPECT_EQ (a.quitRequests, 1);
    EXPECT_EQ (writes.count, 1);
    ui.removeListener (&writes);
}

TEST_F (MainWindow, NextWindowStartsWhereThePreviousOneWasLeft)
{
    auto& a = startApp();
    ZovApp::TestAccess::createMainWindow (a);
    a.getMainWindow()->setTopLeftPosition (321, 123);

    ZovApp::TestAccess::createMainWindow (a);
    EXPECT_EQ (a.getMainWindow()->getBounds(), juce::Rectangle<int> (321, 123, 495, 660));
    EXPECT_EQ (a.getPersistedTree().getNumChildren(), 1);
    EXPECT_EQ (a.getRuntimeTree().getNumChildren(), 1);

    // The old window's views left the trees: only the new window follows another writer.
    Properties::UiPersistentProperties other;
    other.setTree (a.getPersistedTree());
    other.setWindowPosition ({ 50, 60, 495, 660 });
    EXPECT_EQ (a.getMainWindow()->getBounds(), juce::Rectangle<int> (50, 60, 495, 660));
}

TEST_F (MainWindow, OpenGLPreferenceTurnsTheContextOnAndTheWindowStillShows)
{
    struct Case
    {
        const char* text;
        bool on;
    };
    const Case cases[] = { { "1", true }, { "  7abc", true }, { "abc", false }, { "0", false } };

    for (auto& c : cases)
    {
        ASSERT_TRUE (glFile().create().wasOk() && glFile().replaceWithText (c.text));
        auto& a = startApp();
        a.useSeamlessTitleBar();

        auto* window = a.getMainWindow();
        EXPECT_EQ (window->isUsingOpenGL(), c.on) << c.text;

        // Whether or not a context can start on this screen, the window stays up and usable.
        pumpMessages (500);
        EXPECT_TRUE (window->isVisible());
        EXPECT_TRUE (window->isOnDesktop());
        EXPECT_EQ (glFile().loadFileAsString(), c.text);
    }
}

TEST_F (MainWindow, ReplacingAWindowThatRendersThroughOpenGLKeepsTheApplicationAlive)
{
    ASSERT_TRUE (glFile().create().wasOk() && glFile().replaceWithText ("1"));
    auto& a = startApp();

    // As the installer starts: a plain window, at once replaced by the seamless one.
    ZovApp::TestAccess::createMainWindow (a);
    auto* first = a.getMainWindow();
    EXPECT_TRUE (first->isUsingOpenGL());
    a.useSeamlessTitleBar();

    pumpMessages (3000);   // long enough for both render threads to have run into each other
    ASSERT_NE (a.getMainWindow(), nullptr);
    EXPECT_TRUE (a.getMainWindow()->isUsingOpenGL());
    EXPECT_TRUE (a.getMainWindow()->isVisible());
}

// A window taller than the screen (as the installer is at 125 % on a 1280 x 720 laptop): the
// whole window, title bar included, is drawn smaller with its aspect kept, lies inside the user
// area and keeps its own size for its content; the stored place is where the user sees it.
TEST_F (MainWindow, WindowTallerThanTheScreenIsScaledDownInsideTheUserArea)
{
    const auto area = userArea();
    const std::pair<int, int> size { area.getHeight() * 3 / 4, area.getHeight() * 2 };
    auto& a = startApp (size);
    a.useSeamlessTitleBar();

    auto* window = a.getMainWindow();
    ASSERT_NE (window, nullptr);
    ASSERT_NE (window->getPeer(), nullptr);
    EXPECT_NEAR (window->getContentScale(), 0.5f, 0.01f);
    EXPECT_EQ (window->getWidth(), size.first);
    EXPECT_EQ (window->getHeight(), size.second);

    const auto onScreen = window->getPeer()->getBounds();
    EXPECT_TRUE (area.contains (onScreen)) << onScreen.toString() << " in " << area.toString();
    EXPECT_NEAR (onScreen.getHeight(), area.getHeight(), 1);
    EXPECT_EQ (a.storedPosition(), onScreen.withSize (size.first, size.second).toString());

    // A position written from elsewhere that lies half off the screen is brought back inside.
    Properties::UiPersistentProperties other;
    other.setTree (a.getPersistedTree());
    other.setWindowPosition ({ area.getRight() - 20, area.getY() - 300, size.first, size.second });
    EXPECT_TRUE (area.contains (window->getPeer()->getBounds())) << window->getPeer()->getBounds().toString();
}

}   // namespace
