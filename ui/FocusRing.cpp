/*
 * Draws the shared focus outline and decides which key presses count as a plain Space or Return.
 */
#include "FocusRing.h"

namespace Installer
{

void drawFocusRing (juce::Graphics& g, juce::Rectangle<float> area)
{
    g.setColour (juce::Colour (0xE6FFFFFF));
    // Inset by 1, the 1.5 wide stroke reaches 0.75 outwards and so stays inside the area.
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

}   // namespace Installer
