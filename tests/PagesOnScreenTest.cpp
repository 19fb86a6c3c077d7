// The pages in a real window, as keyboard and screen-reader users meet them: the Tab order of each
// page, Space and Return, and what the accessibility handlers tell (role, title, description,
// state, actions). They need an X display and skip without one; ctest runs them only on a
// virtual screen of their own (window.unit_tests_on_screen), where a skip fails.
#include <gtest/gtest.h>

#include "PageTestSupport.h"
#include "JucePrinters.h"
#include "ui/UI.h"
#include "ui/pages/ResultPage.h"
#include "UiTestAccess.h"

using namespace ZovAudio;
using namespace ZovAudio::Testing;

namespace
{
// A mandatory object (no choice: skipped by Tab, still read out) and one whose folder can
// be chosen (its "..." button follows its box).
const char* const mixedManifest = R"(<Manifest AppName="P" AppVersion="2.0" AppUuid="u" CompanyName="C">
  <Objects>
    <Object objectName="Core" objectPath="core" visible="1" installationOptional="0" defaultSelection="0" allowUserPath="0" defaultInstallPath="C:/P/Core"/>
    <Object objectName="Sounds" objectPath="sounds" visible="1" installationOptional="1" defaultSelection="1" allowUserPath="1" defaultInstallPath="C:/P/Sounds"/>
  </Objects>
</Manifest>)";

bool hasDisplay()
{
    return juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty()
           && juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

// The root component in a window on the screen, with the focus in it, on the page asked for.
struct ShownPages
{
    ShownPages (PageFixture& f, AppProperties::PageType page, const juce::StringArray& errors = {})
    {
        AppProperties app;
        app.setTree (f.context.persistedTree);
        app.setNextPage (page);

        // The lines of the page: the errors of a result page, the files of the page of files in use.
        RuntimeProperties runtime;
        runtime.setTree (f.context.runtimeTree);

        if (page == AppProperties::FilesInUse)
            runtime.setFilesInUse (errors);
        else
            runtime.setInstallationErrors (errors);

        ui = std::make_unique<Installer::UI> (f.context, 30);
        window.setContentNonOwned (ui.get(), true);
        window.setWantsKeyboardFocus (false);   // as the installer's window: the focus stays inside
        window.setVisible (true);
        window.toFront (true);
        pumpMessages (200);        // the window system gives the window the focus
        ui->grabKeyboardFocus();   // which the installer's window passes on to its content (ZovMainWindow)
        pumpMessages (100);
    }

    ~ShownPages() { window.clearContentComponent(); }

    Installer::Page& page() { return *ui->getCurrentPage(); }

    void press (const juce::KeyPress& key)
    {
        window.getPeer()->handleKeyPress (key);
        pumpMessages (150);   // clicks from the keyboard arrive through the message loop
    }

    juce::DocumentWindow window { "Pages", juce::Colours::black, 0, true };
    std::unique_ptr<Installer::UI> ui;
};

const juce::KeyPress tab (juce::KeyPress::tabKey);
const juce::KeyPress shiftTab (juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0);
const juce::KeyPress space (juce::KeyPress::spaceKey);
const juce::KeyPress returnKey (juce::KeyPress::returnKey);

juce::String focusedTitle()
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    return focused != nullptr ? focused->getTitle() : juce::String ("(nothing)");
}

const char* roleName (juce::AccessibilityRole role)
{
    // The roles the pages use; JUCE knows many more, which all read "other".
    const std::pair<juce::AccessibilityRole, const char*> names[] = { { juce::AccessibilityRole::button, "button" },
                                                                      { juce::AccessibilityRole::toggleButton, "check box" },
                                                                      { juce::AccessibilityRole::hyperlink, "link" },
                                                                      { juce::AccessibilityRole::staticText, "text" },
                                                                      { juce::AccessibilityRole::progressBar, "progress" },
                                                                      { juce::AccessibilityRole::group, "group" } };

    for (auto& [known, name] : names)
        if (known == role)
            return name;

    return "other";
}

// One control as a screen reader learns of it: role | title | description | state | actions.
juce::String describe (const juce::AccessibilityHandler& handler)
{
    const auto state = handler.getCurrentState();
    juce::StringArray states;

    if (state.isCheckable())
        states.add (state.isChecked() ? "checked" : "unchecked");
    if (! handler.getComponent().isEnabled())
        states.add ("disabled");
    if (state.isFocused())
        states.add ("focused");

    juce::StringArray actions;

    if (handler.getActions().contains (juce::AccessibilityActionType::press))
        actions.add ("press");
    if (handler.getActions().contains (juce::AccessibilityActionType::toggle))
        actions.add ("toggle");

    return juce::String (roleName (handler.getRole())) + " | " + handler.getTitle() + " | " + handler.getDescription()
           + " | " + states.joinIntoString (" ") + " | " + actions.joinIntoString (" ");
}

juce::StringArray walk (Installer::Page& page)
{
    juce::StringArray rows;
    auto* handler = page.getAccessibilityHandler();

    if (handler == nullptr)
        return { "(no handler)" };

    for (auto* child : handler->getChildren())
        rows.add (describe (*child));

    return rows;
}

juce::AccessibilityHandler* handlerTitled (Installer::Page& page, const juce::String& title)
{
    for (auto* child : page.getAccessibilityHandler()->getChildren())
        if (child->getTitle() == title)
            return child;

    return nullptr;
}

// Saves a picture of the component, drawn at `scale`, to ZOV_SCREENSHOTS when that is set.
void saveSnapshot (juce::Component& component, const juce::String& name, float scale)
{
    auto folder = juce::SystemStats::getEnvironmentVariable ("ZOV_SCREENSHOTS", {});

    if (folder.isEmpty())
        return;

    juce::File (folder).createDirectory();
    juce::FileOutputStream out (juce::File (folder).getChildFile (name + ".png"));
    out.setPosition (0);
    out.truncate();
    juce::PNGImageFormat().writeImageToStream (component.createComponentSnapshot (component.getLocalBounds(), true, scale), out);
}

const juce::String inUseLine ("Quorvex Light.vst3 is in use by Ableton Live. Close it, then press Retry.");
const juce::String licence ("You must agree to the Licenses terms and conditions before you can install Quorvex Light.");
}

class PagesOnScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! hasDisplay())
            GTEST_SKIP() << "needs an X display";
    }
};

// From the control a page opens with, Tab goes round the enabled controls in reading order and
// comes back; Shift+Tab goes the other way.
TEST_F (PagesOnScreen, TabOrderOfEachPage)
{
    struct Case
    {
        const char* what;
        const char* manifest;
        AppProperties::PageType page;
        juce::StringArray errors;
        juce::StringArray order;
    };
    const Case cases[] = {
        { "welcome, shipped", shippedLikeManifest, AppProperties::Welcome, {}, { "Quorvex Light.vst3", "Quorvex Light.aaxplugin", "Enable OpenGL (not recommended)", licence, "I agree" } },   // INSTALL greyed: skipped
        { "welcome, mandatory object and a folder choice", mixedManifest, AppProperties::Welcome, {}, { "Sounds", "Choose the folder for Sounds", "You must agree to the Licenses terms and conditions before you can install P.", "I agree" } },
        { "installation", shippedLikeManifest, AppProperties::Install, {}, { "Installation log" } },
        { "result, done", shippedLikeManifest, AppProperties::Result, {}, { "Close" } },
        { "result, errors", shippedLikeManifest, AppProperties::Result, { "Error one", "Error two" }, { "Close", "Errors" } },
        { "files in use", shippedLikeManifest, AppProperties::FilesInUse, { inUseLine }, { "Retry", "Files in use", "Cancel", "Replace after restart" } },
    };

    for (auto& c : cases)
    {
        PageFixture f (c.manifest);
        ShownPages shown (f, c.page, c.errors);
        ASSERT_EQ (shown.page().getPageType(), c.page) << c.what;

        juce::StringArray forwards { focusedTitle() };

        for (int i = 0; i < c.order.size(); ++i)
        {
            shown.press (tab);
            forwards.add (focusedTitle());
        }

        auto expected = c.order;
        expected.add (c.order[0]);   // round again
        EXPECT_EQ (forwards.joinIntoString (" / "), expected.joinIntoString (" / ")) << c.what;

        juce::StringArray backwards;

        for (int i = 0; i < c.order.size(); ++i)
        {
            shown.press (shiftTab);
            backwards.add (focusedTitle());
        }

        juce::StringArray expectedBack;

        for (int i = c.order.size(); --i >= 0;)
            expectedBack.add (c.order[i]);

        EXPECT_EQ (backwards.joinIntoString (" / "), expectedBack.joinIntoString (" / ")) << c.what;
        // The page's title first; the welcome page adds what INSTALL will do.
        EXPECT_TRUE (shown.page().getLastAnnouncement().startsWith (shown.page().getTitle())) << c.what << ": the page was announced";
    }
}

// The keyboard-only install: Shift+Tab to "I agree", Space ticks it, Tab to INSTALL, Return.
// Space on an object's box unticks it; Return on a box presses INSTALL only once it is lit.
TEST_F (PagesOnScreen, SpaceTicksAndReturnPressesAsClicksDo)
{
    PageFixture f;
    ShownPages shown (f, AppProperties::Welcome);
    auto& page = dynamic_cast<Installer::WelcomePage&> (shown.page());

    shown.press (tab);
    EXPECT_EQ (focusedTitle(), "Quorvex Light.aaxplugin");
    shown.press (space);
    EXPECT_FALSE (page.getObjectCheckbox (1)->getToggleState());

    shown.press (returnKey);
    EXPECT_EQ (f.context.persistedTree[Ids::NextPageToShow], juce::var()) << "INSTALL is greyed: Return does nothing";

    shown.press (shiftTab);
    shown.press (shiftTab);
    EXPECT_EQ (focusedTitle(), "I agree") << "Shift+Tab wraps round, past the greyed INSTALL";
    shown.press (space);
    EXPECT_TRUE (page.getAgreeCheckbox().getToggleState());
    EXPECT_TRUE (page.getInstallButton().isEnabled());

    shown.press (tab);
    EXPECT_EQ (focusedTitle(), "INSTALL");
    shown.press (returnKey);
    pumpMessages (100);
    EXPECT_EQ ((int) f.context.persistedTree[Ids::NextPageToShow], 1);
    EXPECT_EQ (f.chosenObjectPaths(), juce::StringArray ({ "Quorvex Light.vst3" }));
}

// The focused control, and it alone, wears the focus ring: a light line along its edges, which
// goes with the focus when Tab moves it on. Nothing else in the controls' pictures changes.
TEST_F (PagesOnScreen, OnlyTheFocusedControlWearsTheFocusRing)
{
    PageFixture f;
    ShownPages shown (f, AppProperties::Welcome);
    auto& page = dynamic_cast<Installer::WelcomePage&> (shown.page());

    shown.press (shiftTab);
    shown.press (space);   // "I agree": INSTALL takes the focus too
    ASSERT_TRUE (page.getInstallButton().isEnabled());

    const std::vector<juce::Component*> controls { page.getObjectCheckbox (0), page.getObjectCheckbox (1), page.getOpenGLCheckbox(),
                                                   page.getLicenseDisclaimer(), &page.getAgreeCheckbox(), &page.getInstallButton() };

    auto pictures = [&] {
        std::vector<juce::Image> all;

        for (auto* c : controls)
            all.push_back (c->createComponentSnapshot (c->getLocalBounds(), false));

        return all;
    };

    // How much lighter the picture got, and whether every change lies in the ring's band.
    struct Change
    {
        bool any = false, onlyAtTheEdges = true;
        float lighter = 0.0f;
    };

    auto compare = [] (const juce::Image& before, const juce::Image& after) {
        Change change;

        for (int y = 0; y < before.getHeight(); ++y)
            for (int x = 0; x < before.getWidth(); ++x)
                if (auto a = before.getPixelAt (x, y), b = after.getPixelAt (x, y); a != b)
                {
                    change.any = true;
                    change.lighter += b.getPerceivedBrightness() * b.getFloatAlpha() - a.getPerceivedBrightness() * a.getFloatAlpha();

                    if (juce::jmin (x, y, before.getWidth() - 1 - x, before.getHeight() - 1 - y) > 4)
                        change.onlyAtTheEdges = false;
                }

        return change;
    };

    for (const char* next : { "INSTALL", "Quorvex Light.vst3", "Quorvex Light.aaxplugin", "Enable OpenGL (not recommended)", licence.toRawUTF8(), "I agree" })
    {
        auto* left = juce::Component::getCurrentlyFocusedComponent();
        const auto before = pictures();
        shown.press (tab);
        ASSERT_EQ (focusedTitle(), juce::String (next));
        auto* reached = juce::Component::getCurrentlyFocusedComponent();
        const auto after = pictures();

        for (size_t i = 0; i < controls.size(); ++i)
        {
            const auto change = compare (before[i], after[i]);
            const auto what = controls[i]->getTitle() + " as the focus goes to " + next;

            if (controls[i] == reached)
                EXPECT_GT (change.lighter, 20.0f) << what << ": the ring came";
            else if (controls[i] == left)
                EXPECT_LT (change.lighter, -20.0f) << what << ": the ring went";
            else
                EXPECT_FALSE (change.any) << what;

            EXPECT_TRUE (change.onlyAtTheEdges) << what;
        }
    }
}

// What a screen reader finds on each page, in reading order, disabled controls included.
TEST_F (PagesOnScreen, AccessibilityTableOfEachPage)
{
    struct Case
    {
        const char* what;
        const char* manifest;
        AppProperties::PageType page;
        juce::StringArray errors;
        juce::StringArray rows;
    };
    const Case cases[] = {
        { "welcome, shipped", shippedLikeManifest, AppProperties::Welcome, {}, { "check box | Quorvex Light.vst3 | C:/Program Files/Common Files/VST3 | checked focused | press toggle", "check box | Quorvex Light.aaxplugin | C:/Program Files/Common Files/Avid/Audio/Plug-Ins | checked | press toggle", "check box | Enable OpenGL (not recommended) | If your system supports OpenGL, this might improve plugin GUI performance in some DAWs like Reaper, Cubase, Nuendo and Studio One. | unchecked | press toggle", "link | " + licence + " |  |  | press", "check box | I agree |  | unchecked | press toggle", "button | INSTALL |  | disabled | press" } },
        { "welcome, mandatory object and a folder choice", mixedManifest, AppProperties::Welcome, {}, { "check box | Core | C:/P/Core | checked disabled | press toggle", "check box | Sounds | C:/P/Sounds | checked focused | press toggle", "button | Choose the folder for Sounds | C:/P/Sounds |  | press", "link | You must agree to the Licenses terms and conditions before you can install P. |  |  | press", "check box | I agree |  | unchecked | press toggle", "button | INSTALL |  | disabled | press" } },
        { "installation", shippedLikeManifest, AppProperties::Install, {}, { "progress | Installing Quorvex Light |  |  | ", "text | Installation log |  | focused | " } },
        { "result, done", shippedLikeManifest, AppProperties::Result, {}, { "button | Close |  | focused | press" } },
        { "result, errors", shippedLikeManifest, AppProperties::Result, { "Error one", "Error two" }, { "text | Errors |  |  | ", "button | Close |  | focused | press" } },
        { "files in use", shippedLikeManifest, AppProperties::FilesInUse, { inUseLine }, { "text | Files in use |  |  | ", "button | Cancel |  |  | press", "button | Replace after restart | Installs now: the files in use are replaced, and their old copies are removed when the computer restarts. |  | press", "button | Retry |  | focused | press" } },
    };

    for (auto& c : cases)
    {
        PageFixture f (c.manifest);
        ShownPages shown (f, c.page, c.errors);
        auto* pageHandler = shown.page().getAccessibilityHandler();
        ASSERT_NE (pageHandler, nullptr) << c.what;
        EXPECT_EQ (pageHandler->getRole(), juce::AccessibilityRole::group) << c.what << ": the page is a group of its own";
        EXPECT_EQ (pageHandler->getTitle(), shown.page().getTitle()) << c.what;
        EXPECT_EQ (walk (shown.page()).joinIntoString ("\n"), c.rows.joinIntoString ("\n")) << c.what;
    }

    // The error list reads out its lines.
    PageFixture f;
    ShownPages shown (f, AppProperties::Result, { "Error one", "Error two" });
    auto* errors = handlerTitled (shown.page(), "Errors");
    ASSERT_NE (errors, nullptr);
    ASSERT_NE (errors->getTextInterface(), nullptr);
    EXPECT_EQ (errors->getTextInterface()->getAllText(), "Error one\nError two");
    EXPECT_EQ (shown.page().getTitle(), "Installation finished with errors: 2");
}

// Toggle and press from a screen reader change the choices exactly as clicks do.
TEST_F (PagesOnScreen, ToggleAndPressActionsChooseAndInstallAsClicksDo)
{
    PageFixture f;
    ShownPages shown (f, AppProperties::Welcome);
    auto& page = dynamic_cast<Installer::WelcomePage&> (shown.page());

    auto invoke = [&] (const juce::String& title, juce::AccessibilityActionType action) {
        auto* handler = handlerTitled (page, title);
        ASSERT_NE (handler, nullptr) << title;
        EXPECT_TRUE (handler->getActions().invoke (action)) << title;
        pumpMessages (150);
    };

    invoke ("Quorvex Light.aaxplugin", juce::AccessibilityActionType::toggle);
    EXPECT_FALSE (page.getObjectCheckbox (1)->getToggleState());

    invoke ("I agree", juce::AccessibilityActionType::toggle);
    EXPECT_TRUE (page.getInstallButton().isEnabled()) << "the page heard of it as of a click";

    invoke (licence, juce::AccessibilityActionType::press);
    EXPECT_TRUE (Installer::WelcomePage::TestAccess::licenceFile (page).existsAsFile()) << "the licence was written to be opened";

    invoke ("INSTALL", juce::AccessibilityActionType::press);
    pumpMessages (100);
    EXPECT_EQ ((int) f.context.persistedTree[Ids::NextPageToShow], 1);
    EXPECT_EQ (f.chosenObjectPaths(), juce::StringArray ({ "Quorvex Light.vst3" }));
}

// Eight errors of three rows each: all are there, the list opens on the newest and scrolls to the
// oldest with the keyboard and the wheel. Pictures of both ends go to ZOV_SCREENSHOTS, if set.
TEST_F (PagesOnScreen, ResultListOfEightErrorsScrollsByKeyboardAndWheel)
{
    juce::StringArray errors;

    for (int i = 1; i <= 8; ++i)
        errors.add ("Error " + juce::String (i) + " installing Quorvex Light.vst3 into\nC:/Program Files/Common Files/VST3:\nthe folder is taken by a file");

    PageFixture f;
    ShownPages shown (f, AppProperties::Result, errors);

    auto& page = dynamic_cast<Installer::ResultPage&> (shown.page());
    auto& viewport = page.getErrorLog()->getViewport();
    const int newestTop = viewport.getViewPositionY();
    EXPECT_GT (newestTop, 0) << "opened scrolled to the newest";

    auto save = [&] (const juce::String& name) { saveSnapshot (*shown.ui, name, 1.0f); };
    save ("result-8-errors-newest");

    shown.press (tab);
    EXPECT_EQ (focusedTitle(), "Errors");
    shown.press (juce::KeyPress (juce::KeyPress::homeKey));
    EXPECT_EQ (viewport.getViewPositionY(), 0) << "Home shows the oldest";
    save ("result-8-errors-oldest");

    shown.press (juce::KeyPress (juce::KeyPress::downKey));
    EXPECT_GT (viewport.getViewPositionY(), 0) << "Down scrolls";
    shown.press (juce::KeyPress (juce::KeyPress::endKey));
    EXPECT_EQ (viewport.getViewPositionY(), newestTop) << "End shows the newest again";

    juce::MouseWheelDetails wheel { 0.0f, 0.5f, false, false, false };
    viewport.getViewedComponent()->mouseWheelMove (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                                                     viewport.getViewedComponent(), viewport.getViewedComponent(), juce::Time::getCurrentTime(), {}, juce::Time::getCurrentTime(), 1, false),
                                                   wheel);
    EXPECT_LT (viewport.getViewPositionY(), newestTop) << "the wheel scrolls up";
}

// Where each object went, as keyboard and screen-reader users meet it: Tab goes from Close through
// every "Open folder" link, Return on one starts the file manager on that object, and a screen
// reader hears each object with its whole folder. Pictures at 100 % and 150 % of one and of six
// objects go to ZOV_SCREENSHOTS, if set.
TEST_F (PagesOnScreen, ResultPageListsWhereEachObjectWent)
{
    for (int count : { 1, 6 })
    {
        SCOPED_TRACE (count);
        PageFixture f;
        RuntimeProperties runtime;
        runtime.setTree (f.context.runtimeTree);
        const auto objects = Testing::installedObjects (count);
        runtime.setInstalledObjects (objects);
        ShownPages shown (f, AppProperties::Result);
        auto& page = dynamic_cast<Installer::ResultPage&> (shown.page());
        ASSERT_NE (page.getInstalledList(), nullptr);

        for (auto scale : { 1.0f, 1.5f })
            saveSnapshot (*shown.ui, "result-" + juce::String (count) + "-objects-" + juce::String (juce::roundToInt (scale * 100)), scale);

        juce::StringArray order { focusedTitle() };

        for (int i = 0; i <= count; ++i)
        {
            shown.press (tab);
            order.add (focusedTitle());
        }

        juce::StringArray expected { "Close" };

        for (int i = 0; i < count; ++i)
            expected.add ("Open folder");

        expected.add ("Close");
        EXPECT_EQ (order, expected);

        shown.press (shiftTab);
        ASSERT_EQ (juce::Component::getCurrentlyFocusedComponent(), &page.getInstalledList()->getLink (count - 1));
        shown.press (returnKey);
        EXPECT_EQ (f.platform.startedPrograms, juce::StringArray (f.platform.fileManagerCommand (objects.back().folder, objects.back().item)));

        // Each object, then its link; the group first and Close last.
        juce::StringArray expectedRows { "group | Installed to |  |  | " };

        for (auto& object : objects)
        {
            expectedRows.add ("text | " + object.name + " | " + object.folder + " |  | ");
            expectedRows.add ("link | Open folder | " + object.folder + ", with " + object.name + " selected | " + (&object == &objects.back() ? "focused" : "") + " | press");
        }

        expectedRows.add ("button | Close |  |  | press");
        EXPECT_EQ (walk (page).joinIntoString ("\n"), expectedRows.joinIntoString ("\n"));
    }
}

// With the restart note above it the list is shorter than six rows: a link the keyboard reaches
// is scrolled into view.
TEST_F (PagesOnScreen, ALinkTheKeyboardReachesIsScrolledIntoView)
{
    PageFixture f;
    RuntimeProperties runtime;
    runtime.setTree (f.context.runtimeTree);
    runtime.setInstalledObjects (Testing::installedObjects (6));
    runtime.setRestartNeeded (true);
    ShownPages shown (f, AppProperties::Result);
    auto& list = *dynamic_cast<Installer::ResultPage&> (shown.page()).getInstalledList();
    saveSnapshot (*shown.ui, "result-6-objects-restart", 1.0f);

    for (int i = 0; i < 6; ++i)
    {
        shown.press (tab);
        auto& link = list.getLink (i);
        ASSERT_EQ (juce::Component::getCurrentlyFocusedComponent(), &link);
        auto inList = list.getLocalArea (&link, link.getLocalBounds());
        EXPECT_TRUE (list.getLocalBounds().contains (inList)) << "link " << i << " at " << inList.toString();
    }
}
