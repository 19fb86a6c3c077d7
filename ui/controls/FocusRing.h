#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Installer
{

/** The ring a control draws over `area` while it has the keyboard focus, and only then: light,
    so that it shows on the dark artwork and on the blue button face alike. */
void drawFocusRingIfFocused (juce::Graphics& g, const juce::Component& control, juce::Rectangle<float> area);

/** Space on a focused control is a click, as in a Windows dialog; Return is a click on a push
    button or link only (on a check box or an option it belongs to the page's default button). */
bool isSpace (const juce::KeyPress& key);
bool isReturn (const juce::KeyPress& key);

/** Whether the key clicks a focused control of this role, as said above. */
bool isPressKey (const juce::KeyPress& key, juce::AccessibilityRole role);

}   // namespace Installer
