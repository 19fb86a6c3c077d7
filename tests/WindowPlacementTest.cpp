#include <gtest/gtest.h>

#include "framework/WindowPlacement.h"
#include "JucePrinters.h"

using namespace ZovAudio;

TEST (WindowPlacement, CentresWithTruncatingHalvesAndRefusesNarrowPositions)
{
    struct Case
    {
        juce::Rectangle<int> area;
        std::pair<int, int> size;
        juce::Rectangle<int> expected;
    };
    const Case centring[] = {
        { { 0, 0, 1920, 1040 }, { 495, 660 }, { 713, 190, 495, 660 } },   // task bar at the bottom
        { { 0, 0, 1920, 1080 }, { 495, 660 }, { 713, 210, 495, 660 } },
        { { 1920, 0, 1280, 1024 }, { 495, 660 }, { 2313, 182, 495, 660 } },   // a display to the right
        { { -5, -5, 3, 3 }, { 3, 3 }, { -5, -5, 3, 3 } },                     // -5 + 1 - 1
        { {}, { 495, 660 }, { -247, -330, 495, 660 } },                       // no main display
        { { 0, 0, 1920, 1080 }, { 0, 0 }, { 960, 540, 0, 0 } },
    };

    for (auto& c : centring)
        EXPECT_EQ (WindowPlacement::centredIn (c.area, c.size), c.expected) << c.area.toString();

    struct Width
    {
        juce::Rectangle<int> stored;
        bool usable;
    };
    const Width widths[] = {
        { {}, false },
        { { 100, 100, 1, 660 }, false },
        { { 100, 100, -50, 660 }, false },
        { { 100, 100, 2, 660 }, true },
        { { 100, 100, 2, 0 }, true },          // only the width decides
        { { -3000, 9000, 495, 660 }, true },   // off every display: still the user's
    };

    for (auto& w : widths)
        EXPECT_EQ (WindowPlacement::isUsable (w.stored), w.usable) << w.stored.toString();
}

// The user areas of the screens musicians use, in the desktop's units (the system's pixels
// divided by its scale): the window fits at full size where it can, else scaled down with its
// aspect kept, and always lies inside, title bar included.
TEST (WindowPlacement, FitsTheUserAreaScaledDownOnlyWhenItMustAndMovedInside)
{
    struct Case
    {
        const char* screen;
        juce::Rectangle<int> area;
        juce::Rectangle<int> stored;
        float scale;
        juce::Rectangle<int> onScreen;
    };
    const Case cases[] = {
        { "1920 x 1080 at 150 %, centred", { 0, 0, 1280, 720 }, { 392, 30, 495, 660 }, 1.0f, { 392, 30, 495, 660 } },
        { "1920 x 1080 at 150 %, off the top", { 0, 0, 1280, 720 }, { 392, -70, 495, 660 }, 1.0f, { 392, 0, 495, 660 } },
        { "3840 x 2160 at 200 %", { 0, 0, 1920, 1040 }, { 713, 190, 495, 660 }, 1.0f, { 713, 190, 495, 660 } },
        { "1280 x 720 at 125 %", { 0, 0, 1024, 576 }, { 264, -42, 495, 660 }, 0.8727f, { 264, 0, 432, 576 } },
        { "1366 x 768 at 150 %, task bar", { 0, 0, 910, 480 }, { 207, -90, 495, 660 }, 0.7273f, { 207, 0, 360, 480 } },
        { "left beyond the right edge", { 0, 0, 1280, 720 }, { 5000, 300, 495, 660 }, 1.0f, { 785, 60, 495, 660 } },
        { "left on a display that has gone", { 0, 0, 1920, 1040 }, { -3000, 9000, 495, 660 }, 1.0f, { 0, 380, 495, 660 } },
        { "a second display to the right", { 1920, 0, 1280, 984 }, { 1800, 100, 495, 660 }, 1.0f, { 1920, 100, 495, 660 } },
        { "no display known", {}, { 10, 20, 495, 660 }, 1.0f, { 10, 20, 495, 660 } },
    };

    for (auto& c : cases)
    {
        const auto fit = WindowPlacement::fitWithin (c.area, c.stored);
        EXPECT_NEAR (fit.scale, c.scale, 0.0001f) << c.screen;
        EXPECT_EQ (fit.onScreen, c.onScreen) << c.screen;

        if (! c.area.isEmpty())
        {
            EXPECT_TRUE (c.area.contains (fit.onScreen)) << c.screen;

            // The window's own size comes back exactly from the size on screen.
            EXPECT_EQ (juce::roundToInt ((float) fit.onScreen.getWidth() / fit.scale), c.stored.getWidth()) << c.screen;
            EXPECT_EQ (juce::roundToInt ((float) fit.onScreen.getHeight() / fit.scale), c.stored.getHeight()) << c.screen;
        }
    }
}
