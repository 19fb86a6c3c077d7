#include <gtest/gtest.h>

#include "framework/WindowPlacement.h"
#include "JucePrinters.h"

using namespace ZovAudio;

TEST (WindowPlacement, CentresWithTruncatingHalvesAndRefusesNarrowPositions)
{
    struct Case { juce::Rectangle<int> area; std::pair<int, int> size; juce::Rectangle<int> expected; };
    const Case centring[] = {
        { { 0, 0, 1920, 1040 },   { 495, 660 }, { 713, 190, 495, 660 } },   // task bar at the bottom
        { { 0, 0, 1920, 1080 },   { 495, 660 }, { 713, 210, 495, 660 } },
        { { 1920, 0, 1280, 1024 }, { 495, 660 }, { 2313, 182, 495, 660 } },  // a display to the right
        { { -5, -5, 3, 3 },       { 3, 3 },     { -5, -5, 3, 3 } },          // -5 + 1 - 1
        { {},                     { 495, 660 }, { -247, -330, 495, 660 } },  // no main display
        { { 0, 0, 1920, 1080 },   { 0, 0 },     { 960, 540, 0, 0 } },
    };

    for (auto& c : centring)
        EXPECT_EQ (WindowPlacement::centredIn (c.area, c.size), c.expected) << c.area.toString();

    struct Width { juce::Rectangle<int> stored; bool usable; };
    const Width widths[] = {
        { {},                      false },
        { { 100, 100, 1, 660 },    false },
        { { 100, 100, -50, 660 },  false },
        { { 100, 100, 2, 660 },    true },
        { { 100, 100, 2, 0 },      true },   // only the width decides
        { { -3000, 9000, 495, 660 }, true }, // off every display: still the user's
    };

    for (auto& w : widths)
        EXPECT_EQ (WindowPlacement::isUsable (w.stored), w.usable) << w.stored.toString();
}
