/*
 * Paints a grey button whose dots scale with its height, 13 pixels of text for a height of 20, and
 * looks the same hovered or pressed.
 */
#include "SelectPathButton.h"
#include "../Colours.h"

namespace Installer
{

SelectPathButton::SelectPathButton()
    : PressableButton (juce::AccessibilityRole::button, "SelectPathButton")
{
}

void SelectPathButton::paintButton (juce::Graphics& g, bool, bool)
{
    g.fillAll (Colours::pathGrey);
    g.setColour (juce::Colours::black);
    g.setFont (0.65f * (float) getHeight());
    g.drawText ("...", getLocalBounds(), juce::Justification::centred, true);

    drawFocusRingIfFocused (g, *this, getLocalBounds().toFloat());
}

}   // namespace Installer
