/*
 * Draws the keyboard focus ring and decides which keys press a control of a given role.
 */
#include "FocusRing.h"

namespace Installer
{

void drawFocusRingIfFocused (juce::Graphics& g, const juce::Component& control, juce::Rectangle<float> area)
{
    // With false, focus on a child component does not count.
    if (! control.hasKeyboardFocus (false))
        return;

    g.setColour (juce::Colour (0xE6FFFFFF));
    // The 1.5 stroke reaches 0.75 outwards, so the inset of 1 keeps it inside the area.
    g.drawRoundedRectangle (area.reduced (1.0f), 3.0f, 1.5f);
}

bool isSpace (const juce::KeyPress& key)
{
    return key.isKeyCode (juce::KeyPress::spaceKey) && ! key.getModifiers().isAnyModifierKeyDown();
}

bool isReturn (const juce::KeyPress& key)
{
    return key.isKeyCode (juce::KeyPress::returnKey) && ! key.getModifiers().isAnyModifierKeyDown();
}

bool isPressKey (const juce::KeyPress& key, juce::AccessibilityRole role)
{
    return isSpace (key) || (isReturn (key) && role != juce::AccessibilityRole::toggleButton && role != juce::AccessibilityRole::radioButton);
}

}   // namespace Installer
