#include <gtest/gtest.h>

#include "PageTestSupport.h"
#include "JucePrinters.h"
#include "UiTestAccess.h"

using namespace ZovAudio;
using namespace ZovAudio::Testing;

TEST (ResultPage, SplitsTheErrorListAtEverySemicolon)
{
    struct Case { const char* joined; juce::StringArray errors; };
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
    EXPECT_EQ (page.getCloseButton().getBounds(), juce::Rectangle<int> (124, 555, 246, 51));
}

TEST (ResultPage, ErrorsAreListedOneALine)
{
    PageFixture f;
    RuntimeProperties runtime;
    runtime.setTree (f.context.runtimeTree);
    runtime.setInstallationErrors ({ "Error installing Quorvex Light.vst3: no space", "Error installing Quorvex Light.aaxplugin" });

    Installer::ResultPage page (f.context);
    page.setSize (495, 630);

    EXPECT_FALSE (page.hasSucceeded());
    ASSERT_NE (page.getErrorLog(), nullptr);
    EXPECT_EQ (page.getErrorLog()->getLines(),
               juce::StringArray ({ "Error installing Quorvex Light.vst3: no space", "Error installing Quorvex Light.aaxplugin" }));
    EXPECT_EQ (page.getErrorLog()->getBounds(), juce::Rectangle<int> (55, 305, 385, 240));
    EXPECT_LT (page.getErrorLog()->getBottom(), page.getCloseButton().getY()) << "no error behind Close";
}

// Errors of three lines each, as the worker writes them: none is dropped, the list scrolls and
// opens at its end, so the newest error is in view and the oldest a scroll away.
TEST (ResultPage, ALongErrorListKeepsEveryErrorAndOpensOnTheNewest)
{
    PageFixture f;
    juce::StringArray errors;

    for (int i = 1; i <= 8; ++i)
        errors.add ("Error installing object " + juce::String (i) + ":\nthe folder is taken by a file\nC:/Plugins/" + juce::String (i));

    RuntimeProperties runtime;
    runtime.setTree (f.context.runtimeTree);
    runtime.setInstallationErrors (errors);

    Installer::ResultPage page (f.context);
    page.setSize (495, 630);

    auto* list = page.getErrorLog();
    ASSERT_NE (list, nullptr);
    EXPECT_EQ (list->getLines(), errors);

    auto& viewport = list->getViewport();
    const auto* content = viewport.getViewedComponent();
    ASSERT_NE (content, nullptr);
    EXPECT_GT (content->getHeight(), viewport.getHeight()) << "eight errors of three rows need more than the box";
    EXPECT_TRUE (viewport.getVerticalScrollBar().isVisible());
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
        EXPECT_TRUE (page.hasSucceeded());
        EXPECT_EQ (page.getRestartLine().isNotEmpty(), restart);
        EXPECT_EQ (page.getAnnouncement(), restart ? juce::String ("Done! ") + RuntimeProperties::restartToCompleteText : juce::String ("Done!"));
    }
}
