#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ZovAudio::WindowPlacement
{

/** A rectangle of the given size centred in area (each half truncated toward zero). */
juce::Rectangle<int> centredIn (juce::Rectangle<int> area, std::pair<int, int> size);

/** A stored position narrower than 2 pixels (missing, garbled or degenerate) cannot be a window
    the user left somewhere: the window opens at its default instead. */
bool isUsable (juce::Rectangle<int> storedPosition);

/** Where a window stands on its display and how much its whole content is scaled down. */
struct Fit
{
    float scale = 1.0f;              // 1, or less when the full size does not fit
    juce::Rectangle<int> onScreen;   // the window on the desktop, at that scale
};

/** A window of the stored rectangle's size (its natural size) whose top-left the user left at
    the stored place: at full size where that fits the user area, otherwise scaled down with its
    aspect kept until it does; then moved inside the area as far as needed, so that the title bar
    and the bottom edge can always be reached. The scale is chosen so that the natural size comes
    back exactly from the scaled one. An empty area leaves the window as stored. */
Fit fitWithin (juce::Rectangle<int> userArea, juce::Rectangle<int> stored);

}   // namespace ZovAudio::WindowPlacement
