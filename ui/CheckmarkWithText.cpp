/*
 * Draws a check box with its label and turns the Space key into a click. Keyboard and screen
 * reader both end in triggerClick, so listeners hear of them as they do of a mouse click.
 */
#include "CheckmarkWithText.h"
#include "Colours.h"
#include "ControlAccessibility.h"
#include "FocusRing.h"
#include "Typefaces.h"

namespace Installer
{

CheckmarkWithText::CheckmarkWithText (juce::String labelText)
    : text (std::move (labelText))
{
    setToggleState (false, juce::dontSendNotification);
    setTitle (text);

    // A click does not move the focus ring away from where the keyboard left it.
    setMouseClickGrabsKeyboardFocus (false);
}

bool CheckmarkWithText::keyPressed (const juce::KeyPress& key)
{
    // Return falls through to false, so JUCE offers it to the parent components.
    if (isSpace (key) && isEnabled())
    {
        triggerClick();
        return true;
    }

    return false;
}

std::unique_ptr<juce::AccessibilityHandler> CheckmarkWithText::createAccessibilityHandler()
{
    return std::make_unique<ButtonAccessibility> (*this, juce::AccessibilityRole::toggleButton);
}

void CheckmarkWithText::paintButton (juce::Graphics& g, bool, bool)
{
    const int w = getWidth(), h = getHeight();
    // A height below 10 gives an empty square, not a negative side.
    const auto side = (float) juce::jmax (h - 10, 0);
    const juce::Rectangle<float> square (5.0f, 5.0f, side, side);

    g.setColour (isEnabled() ? Colours::actionBlue : Colours::disabledGrey);
    g.drawRect (square, 1.0f);

    if (getToggleState())
        g.fillRect (square);

    // Puts the text at x 55 of the parent wherever the control starts: at x 25, labelX is 30.
    const int labelX = 55 - getX();
    g.setColour (Colours::textWhite);
    g.setFont (getMediumFont().withHeight (0.95f * (float) h));
    g.drawText (text, labelX, 0, w - labelX, h, juce::Justification::centredLeft, true);

    if (hasKeyboardFocus (false))
        drawFocusRing (g, getLocalBounds().toFloat());
}

} // namespace Installer
