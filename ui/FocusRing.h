#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Installer
{

/** The ring a control draws while it has the keyboard focus: light, so that it shows on the dark
    artwork and on the blue button face alike. */
void drawFocusRing (juce::Graphics& g, juce::Rectangle<float> area);

/** Space on a focused control is a click, as in a Windows dialog; Return is a click on a push
    button or link only (on a check box it belongs to the page's default button). */
bool isSpace (const juce::KeyPress& key);
bool isReturn (const juce::KeyPress& key);

}   // namespace Installer
