#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ZovAudio::WindowPlacement
{

/** A rectangle of the given size centred in area (each half truncated toward zero). */
juce::Rectangle<int> centredIn (juce::Rectangle<int> area, std::pair<int, int> size);

/** A stored position narrower than 2 pixels (missing, garbled or degenerate) cannot be a window
    the user left somewhere: the window opens at its default instead. */
bool isUsable (juce::Rectangle<int> storedPosition);

} // namespace ZovAudio::WindowPlacement
