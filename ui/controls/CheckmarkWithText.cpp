/*
 * Draws a square check box whose label sits in a fixed column of the parent, so that the labels of
 * boxes placed at different x line up. Painting reads the toggle and enabled states afresh each
 * time.
 */
#include "CheckmarkWithText.h"
#include "../Colours.h"
#include "../Typefaces.h"

namespace Installer
{

CheckmarkWithText::CheckmarkWithText (juce::String labelText)
    : PressableButton (juce::AccessibilityRole::toggleButton),
      text (std::move (labelText))
{
    setToggleState (false, juce::dontSendNotification);
    setTitle (text);
}

void CheckmarkWithText::paintButton (juce::Graphics& g, bool, bool)
{
    const int w = getWidth(), h = getHeight();
    const auto side = (float) juce::jmax (h - 10, 0);
    const juce::Rectangle<float> square (5.0f, 5.0f, side, side);

    g.setColour (isEnabled() ? Colours::actionBlue : Colours::disabledGrey);
    g.drawRect (square, 1.0f);

    if (getToggleState())
        g.fillRect (square);

    // Turns the parent's x of 55 into a local one: a box at x = 25 starts its label at 30.
    const int labelX = 55 - getX();
    g.setColour (Colours::textWhite);
    g.setFont (getMediumFont().withHeight (0.95f * (float) h));
    g.drawText (text, labelX, 0, w - labelX, h, juce::Justification::centredLeft, true);

    drawFocusRingIfFocused (g, *this, getLocalBounds().toFloat());
}

}   // namespace Installer
