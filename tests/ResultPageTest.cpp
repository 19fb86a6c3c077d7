#include <gtest/gtest.h>

#include "PageTestSupport.h"
#include "JucePrinters.h"
#include "UiTestAccess.h"
#include "ui/controls/MiddleEllipsis.h"

using namespace ZovAudio;
using namespace ZovAudio::Testing;

TEST (ResultPage, SplitsTheErrorListAtEverySemicolon)
{
    struct Case
    {
        const char* joined;
        juce::StringArray errors;
    };
    const Case cases[] = {
        { "", {} },
        { "Error installing A", { "Error installing A" } },
        { "Error installing A;Error installing B", { "Error installing A", "Error installing B" } },
        { "Error installing A;", { "Error installing A", "" } },
        { "a \"quoted\" text;b", { "a \"quoted\" text", "b" } },
    };

    for (auto& c : cases)
        EXPECT_EQ (Installer::ResultPage::TestAccess::splitErrors (c.joined), c.errors) << c.joined;
}

TEST (ResultPage, NoErrorsMeansDoneAndNoList)
{
    PageFixture f;
    Installer::ResultPage page (f.context);
    page.setSize (495, 630);

    EXPECT_TRUE (page.hasSucceeded());
    EXPECT_EQ (page.getErrorLog(), nullptr);
    EXPECT_EQ (page.getCloseButton().getCaption(), "Close");
    EXPECT_EQ (page.getCloseButton().getTitle(), "Close");
    EXPECT_FALSE (page.getCloseButton().hasShieldIcon());
    // Centred in the page: (495 - 246) / 2 = 124 in whole pixels.
    EXPECT_EQ (page.getCloseButton().getBounds(), juce::Rectangle<int> (124, 555, 246, 51));
}

TEST (ResultPage, ErrorsAreListedOneALine)
{
    PageFixture f;
    RuntimeProperties runtime;
    // Shares the fixture's tree, so what is set here is what the page reads through its context.
    runtime.setTree (f.context.runtimeTree);
    runtime.setInstallationErrors ({ "Error installing Quorvex Light.vst3: no space", "Error installing Quorvex Light.aaxplugin" });

    Installer::ResultPage page (f.context);
    page.setSize (495, 630);

    EXPECT_FALSE (page.hasSucceeded());
    ASSERT_NE (page.getErrorLog(), nullptr);
    EXPECT_EQ (page.getErrorLog()->getLines(),
               juce::StringArray ({ "Error installing Quorvex Light.vst3: no space", "Error installing Quorvex Light.aaxplugin" }));
    // Margins of 55 on both sides, as 55 + 385 = 440 leaves 55 of 495. The bottom is at 305 + 240
    // = 545, ten pixels above Close at 555.
    EXPECT_EQ (page.getErrorLog()->getBounds(), juce::Rectangle<int> (55, 305, 385, 240));
    EXPECT_LT (page.getErrorLog()->getBottom(), page.getCloseButton().getY()) << "no error behind Close";
}

// Errors of three lines each, as the worker writes them: none is dropped, the list scrolls and
// opens at its end, so the newest error is in view and the oldest a scroll away.
TEST (ResultPage, ALongErrorListKeepsEveryErrorAndOpensOnTheNewest)
{
    PageFixture f;
    juce::StringArray errors;

    // Two line breaks make three rows an error, so the eight errors need at least 24 rows.
    for (int i = 1; i <= 8; ++i)
        errors.add ("Error installing object " + juce::String (i) + ":\nthe folder is taken by a file\nC:/Plugins/" + juce::String (i));

    RuntimeProperties runtime;
    runtime.setTree (f.context.runtimeTree);
    runtime.setInstallationErrors (errors);

    Installer::ResultPage page (f.context);
    page.setSize (495, 630);

    auto* list = page.getErrorLog();
    ASSERT_NE (list, nullptr);
    // Line breaks inside an error do not split it: the list still has eight entries, not 24.
    EXPECT_EQ (list->getLines(), errors);

    auto& viewport = list->getViewport();
    const auto* content = viewport.getViewedComponent();
    ASSERT_NE (content, nullptr);
    EXPECT_GT (content->getHeight(), viewport.getHeight()) << "eight errors of three rows need more than the box";
    EXPECT_TRUE (viewport.getVerticalScrollBar().isVisible());
    // The top of the visible part plus its height equals the content's height only when the list
    // is scrolled right to its end.
    EXPECT_EQ (viewport.getViewPositionY() + viewport.getHeight(), content->getHeight()) << "opened at the newest";

    // Painted after the trim that a box of this height would do, all eight are still there.
    juce::Image image (juce::Image::ARGB, 495, 630, true);
    juce::Graphics g (image);
    page.paintEntireComponent (g, false);
    EXPECT_EQ (list->getLines().size(), 8);
}

TEST (ResultPage, SaysWhenARestartCompletesTheInstallation)
{
    for (bool restart : { false, true })
    {
        PageFixture f;
        RuntimeProperties runtime;
        runtime.setTree (f.context.runtimeTree);
        runtime.setRestartNeeded (restart);

        Installer::ResultPage page (f.context);
        page.setSize (495, 630);
        // A pending restart still counts as success; it only adds a line and a longer
        // announcement.
        EXPECT_TRUE (page.hasSucceeded());
        EXPECT_EQ (page.getRestartLine().isNotEmpty(), restart);
        EXPECT_EQ (page.getAnnouncement(), restart ? juce::String ("Done! ") + RuntimeProperties::restartToCompleteText : juce::String ("Done!"));
    }
}

// Each object with its folder: shortened in the middle where it is long, whole for the mouse and
// a screen reader; six fit between the check mark and Close without scrolling.
TEST (ResultPage, ListsWhereEachObjectWent)
{
    for (int count : { 1, 6 })
    {
        SCOPED_TRACE (count);
        PageFixture f;
        RuntimeProperties runtime;
        runtime.setTree (f.context.runtimeTree);
        const auto objects = installedObjects (count);
        runtime.setInstalledObjects (objects);
        if (count == 6)   // the folder beyond ASCII, by its code points
            EXPECT_TRUE (objects[4].folder.startsWith (juce::String (L"C:\\Users\\Ana Luc\u00eda Fern\u00e1ndez-Castellanos\\")));

        Installer::ResultPage page (f.context);
        page.setSize (495, 630);
        auto* list = page.getInstalledList();
        ASSERT_NE (list, nullptr);
        ASSERT_EQ (list->getNumRows(), count);
        EXPECT_LT (list->getBottom(), page.getCloseButton().getY()) << "nothing behind Close";
        EXPECT_GE (list->getY(), 298) << "below the check mark";
        EXPECT_LE (list->getViewport().getViewedComponent()->getHeight(), list->getHeight()) << "no scrolling for six";

        for (int i = 0; i < count; ++i)
        {
            const auto& object = objects[(size_t) i];
            auto& row = list->getRow (i);
            EXPECT_EQ (row.getTitle(), object.name);
            EXPECT_EQ (row.getDescription(), object.folder);
            EXPECT_EQ (dynamic_cast<juce::SettableTooltipClient&> (row).getTooltip(), object.folder);
            EXPECT_EQ (list->getLink (i).getTitle(), "Open folder");
            EXPECT_TRUE (list->getLink (i).getDescription().startsWith (object.folder));

            // The machine's VST3 folder fits whole; the two presets folders cannot.
            auto shown = list->getShownFolder (i);

            if (i == 0 || i == 3 || i == 4)
                EXPECT_EQ (shown == object.folder, i == 0) << shown;

            if (shown != object.folder)
            {
                EXPECT_TRUE (shown.startsWith ("C:\\")) << shown;
                EXPECT_TRUE (shown.endsWith (object.folder.getLastCharacters (6))) << shown;
            }
        }
    }
}

TEST (ResultPage, NoFoldersAfterErrors)
{
    PageFixture f;
    RuntimeProperties runtime;
    runtime.setTree (f.context.runtimeTree);
    // Objects are set as well as an error, so the missing list is due to the error and not to a
    // lack of objects. The page gets no size, because the choice is made on construction.
    runtime.setInstalledObjects (installedObjects (2));
    runtime.setInstallationErrors ({ "Error installing A" });

    Installer::ResultPage page (f.context);
    EXPECT_EQ (page.getInstalledList(), nullptr);
}

// "Open folder" asks the system to start its file manager on the object: the command line that
// reaches the platform is the file manager's, with this object's folder and item. A click, Return
// and a screen reader's press each open it; a press released off the link does not.
TEST (ResultPage, OpenFolderStartsTheFileManagerOnThatObject)
{
    PageFixture f;
    RuntimeProperties runtime;
    runtime.setTree (f.context.runtimeTree);
    const auto objects = installedObjects (3);
    runtime.setInstalledObjects (objects);

    Installer::ResultPage page (f.context);
    page.setSize (495, 630);
    auto& link = page.getInstalledList()->getLink (2);
    const auto expected = f.platform.fileManagerCommand (objects[2].folder, objects[2].item);

    auto releaseAt = [&link] (juce::Point<float> position) {
        const auto now = juce::Time::getCurrentTime();
        link.mouseUp (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                        &link, &link, now, link.getLocalBounds().getCentre().toFloat(), now, 1, false));
    };

    struct Case
    {
        const char* how;
        std::function<void()> act;
        bool opens;
    };
    const Case cases[] = {
        { "a click", [&] { releaseAt (link.getLocalBounds().getCentre().toFloat()); }, true },
        { "a press released off the link", [&] { releaseAt ({ -20.0f, 5.0f }); }, false },
        { "Return", [&] { link.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)); }, true },
        { "a screen reader's press", [&] { link.createAccessibilityHandler()->getActions().invoke (juce::AccessibilityActionType::press); }, true },
    };

    for (auto& c : cases)
    {
        f.platform.startedPrograms.clear();
        c.act();
        EXPECT_EQ (f.platform.startedPrograms, c.opens ? juce::StringArray (expected) : juce::StringArray()) << c.how;
    }
}

TEST (MiddleEllipsis, KeepsTheStartAndTheEndOfWhatDoesNotFit)
{
    const auto font = juce::Font (juce::Font::getDefaultSansSerifFontName(), 13.0f, juce::Font::plain);
    // Given as UTF-8 through CharPointer_UTF8, because juce::String expects plain ASCII from an
    // ordinary char pointer.
    const juce::String ellipsis (juce::CharPointer_UTF8 ("\xe2\x80\xa6"));
    struct Case
    {
        const char* text;
        float width;
        bool shortened;
    };
    // The same long path is tried at 200 and at 20 pixels, so the rules also have to hold where
    // hardly anything but the ellipsis fits.
    const Case cases[] = {
        { "C:\\VST3", 300.0f, false },
        { "C:\\Program Files\\Common Files\\Avid\\Audio\\Plug-Ins\\Zov Audio\\Quorvex Light", 200.0f, true },
        { "C:\\Program Files\\Common Files\\Avid\\Audio\\Plug-Ins\\Zov Audio\\Quorvex Light", 20.0f, true },
    };

    for (auto& c : cases)
    {
        const juce::String text (c.text);
        auto shown = Installer::shortenInTheMiddle (text, font, c.width);
        EXPECT_EQ (shown != text, c.shortened) << shown;

        if (! c.shortened)
            continue;

        EXPECT_LE (font.getStringWidthFloat (shown), c.width) << shown;
        // Needed before the split below: without an ellipsis the head would be the whole text and
        // the tail empty.
        EXPECT_TRUE (shown.contains (ellipsis));
        auto head = shown.upToFirstOccurrenceOf (ellipsis, false, false);
        auto tail = shown.fromFirstOccurrenceOf (ellipsis, false, false);
        EXPECT_TRUE (text.startsWith (head) && text.endsWith (tail)) << shown;
        // An odd number of kept characters cannot be halved, so a head of 12 passes with a tail of
        // 11, 12 or 13.
        EXPECT_LE (std::abs (head.length() - tail.length()), 1) << "as much of the start as of the end";
    }
}
