/*
 * Checks that the install page turns changes of one runtime property into log lines, and where its
 * first layout puts the log and the rings.
 */
#include <gtest/gtest.h>

#include "PageTestSupport.h"
#include "JucePrinters.h"
#include "ui/pages/InstallPage.h"

using namespace ZovAudio;
using namespace ZovAudio::Testing;

TEST (InstallPage, ShowsTheLineBeforeItThenEveryNewLineRepeatsIncluded)
{
    PageFixture f;
    RuntimeProperties worker;
    worker.setTree (f.context.runtimeTree);
    // Set before the page exists, so the page has to pick up the current value as well as later
    // changes.
    worker.setString (Ids::LastLogMessage, "Installing Quorvex Light v1.1.2");

    Installer::InstallPage page (f.context);
    page.setSize (495, 630);

    // The worker writes "" before every line, so a repeated line arrives twice.
    for (auto* line : { "Installing Quorvex Light.vst3...", "   >> Success!", "   >> Success!" })
    {
        // A ValueTree does not tell its listeners about a value equal to the old one, so without
        // this the second "Success!" would go unseen. The blank itself must not become a log line.
        worker.setString (Ids::LastLogMessage, {});
        worker.setString (Ids::LastLogMessage, line);
    }

    EXPECT_EQ (page.getProgressLog().getLines(),
               juce::StringArray ({ "Installing Quorvex Light v1.1.2", "Installing Quorvex Light.vst3...",
                                    "   >> Success!", "   >> Success!" }));
}

TEST (InstallPage, PlacesTheLogAndTurningRings)
{
    PageFixture f;
    Installer::InstallPage page (f.context);
    EXPECT_FALSE (page.getWaitingOverlay().isVisible()) << "the rings appear with the first layout";

    page.setSize (495, 630);
    EXPECT_EQ (page.getProgressLog().getBounds(), juce::Rectangle<int> (55, 280, 385, 329));
    // Centred across the page: (495 - 91) / 2 = 202.
    EXPECT_EQ (page.getWaitingOverlay().getBounds(), juce::Rectangle<int> (202, 175, 91, 91));
    EXPECT_TRUE (page.getWaitingOverlay().isVisible());
    EXPECT_TRUE (page.getWaitingOverlay().isAnimating());
    EXPECT_FALSE (page.getWaitingOverlay().isDimming());
}
