/*
 * Checks which page Installer::UI shows at its start and after a page request, and how it lays out
 * the page and paints the background. A test drives it as the application does, through the two
 * property trees of the fixture's context: the wanted page number lies in the persisted tree, and
 * a toggle in the runtime tree announces it. The UI must be built after the starting page number
 * is set, as that decides its first page.
 */
#include <gtest/gtest.h>

#include "PageTestSupport.h"
#include "JucePrinters.h"
#include "ui/UI.h"
#include "BinaryData.h"

using namespace ZovAudio;
using namespace ZovAudio::Testing;

namespace
{
// Takes a plain int, not a PageType, so that a test can also ask for numbers that name no page,
// such as 7 or -1.
void requestPage (PageFixture& f, int page)
{
    AppProperties app;
    app.setTree (f.context.persistedTree);
    // The number goes in before the toggle, so whatever reacts to the toggle already finds the new
    // page there.
    app.setInt (Ids::NextPageToShow, page);

    RuntimeProperties runtime;
    runtime.setTree (f.context.runtimeTree);
    runtime.toggleChangePage();
}
}

TEST (UI, CoversTheWindowBelowTheTitleBarWithOnePage)
{
    PageFixture f;
    Installer::UI ui (f.context, 30);

    // The second constructor argument is the title bar's height: 660 rows of window less 30 leave
    // 630.
    EXPECT_EQ (ui.getBounds(), juce::Rectangle<int> (0, 0, 495, 630));
    ASSERT_NE (ui.getCurrentPage(), nullptr);
    EXPECT_EQ (ui.getCurrentPage()->getPageType(), AppProperties::Welcome);
    EXPECT_EQ (ui.getCurrentPage()->getBounds(), ui.getLocalBounds());
    EXPECT_EQ (ui.getNumChildComponents(), 1);
}

TEST (UI, PageRequestsFollowTheTable)
{
    struct Case
    {
        bool admin;
        int request;
        AppProperties::PageType shown;
        bool samePageObject;
    };
    // A request for the page type already shown keeps the object, but the refused install request
    // does not: it also ends on Welcome, yet with a new object.
    const Case cases[] = {
        { true, 0, AppProperties::Welcome, true },   // same type: the same object, choices kept
        { true, 1, AppProperties::Install, false },
        { false, 1, AppProperties::Welcome, false },   // no rights: a fresh welcome page
        { true, 2, AppProperties::Result, false },
        { true, 7, AppProperties::Welcome, true },   // unknown: the page stays
        { true, -1, AppProperties::Welcome, true },
    };

    for (auto c : cases)
    {
        PageFixture f (shippedLikeManifest, c.admin);
        Installer::UI ui (f.context, 30);
        auto* before = ui.getCurrentPage();

        requestPage (f, c.request);

        ASSERT_NE (ui.getCurrentPage(), nullptr);
        EXPECT_EQ (ui.getCurrentPage()->getPageType(), c.shown) << "request " << c.request << ", admin " << c.admin;
        EXPECT_EQ (ui.getCurrentPage() == before, c.samePageObject) << "request " << c.request << ", admin " << c.admin;
        EXPECT_EQ (ui.getNumChildComponents(), 1) << "the old page went";
        EXPECT_EQ (ui.getCurrentPage()->getBounds(), ui.getLocalBounds());
    }
}

TEST (UI, WithoutRightsEveryInstallRequestRebuildsTheWelcomePage)
{
    PageFixture f (shippedLikeManifest, false);
    AppProperties app;
    app.setTree (f.context.persistedTree);
    // The start itself asks for the install page, so the missing rights must be noticed in the
    // constructor and not just on a later request.
    app.setNextPage (AppProperties::Install);

    Installer::UI ui (f.context, 30);
    auto* first = ui.getCurrentPage();
    EXPECT_EQ (first->getPageType(), AppProperties::Welcome);

    requestPage (f, 1);
    // Welcome replaces Welcome here. Comparing page types alone would miss that the page was
    // rebuilt.
    EXPECT_NE (ui.getCurrentPage(), first);
    EXPECT_EQ (ui.getCurrentPage()->getPageType(), AppProperties::Welcome);
}

TEST (UI, AStartOnAnUnknownPageHasNoPage)
{
    // At the start there is no earlier page to keep, so an unknown number leaves none, where the
    // same request later on keeps the current one. The UI must still answer a valid request
    // afterwards.
    PageFixture f;
    AppProperties app;
    app.setTree (f.context.persistedTree);
    app.setInt (Ids::NextPageToShow, 9);

    Installer::UI ui (f.context, 30);
    EXPECT_EQ (ui.getCurrentPage(), nullptr);
    requestPage (f, 0);
    EXPECT_NE (ui.getCurrentPage(), nullptr);
}

// The background's bottom edge meets the component's: its top 30 rows lie under the title bar.
TEST (UI, BackgroundIsDrawnBottomAligned)
{
    PageFixture f;
    Installer::UI ui (f.context, 30);
    auto background = juce::ImageCache::getFromMemory (BinaryData::BackgroundGradient_png, BinaryData::BackgroundGradient_pngSize);

    // Cleared to transparent, so a row that paint leaves out differs from an opaque background.
    juce::Image image (juce::Image::ARGB, 495, 630, true);
    {
        juce::Graphics g (image);
        ui.paint (g);
    }

    // First, middle and last row: row 0 shows the background's row 30 and row 629 its row 659. A
    // top-aligned or stretched drawing would miss at least one where the gradient changes.
    for (int y : { 0, 300, 629 })
        EXPECT_EQ (image.getPixelAt (3, y), background.getPixelAt (3, y + 30)) << "row " << y;
}
