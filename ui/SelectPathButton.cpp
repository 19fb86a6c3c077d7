/*
 * Draws a grey box with three dots and turns a plain Space or Return into a click. A handled key
 * goes no further; while the button is disabled the key is refused and JUCE offers it to the
 * parent.
 */
#include "SelectPathButton.h"
#include "Colours.h"
#include "ControlAccessibility.h"
#include "FocusRing.h"

namespace Installer
{

SelectPathButton::SelectPathButton()
    : juce::Button ("SelectPathButton")
{
    setMouseClickGrabsKeyboardFocus (false);
}

bool SelectPathButton::keyPressed (const juce::KeyPress& key)
{
    if ((isSpace (key) || isReturn (key)) && isEnabled())
    {
        triggerClick();
        return true;
    }

    return false;
}

std::unique_ptr<juce::AccessibilityHandler> SelectPathButton::createAccessibilityHandler()
{
    return std::make_unique<ButtonAccessibility> (*this, juce::AccessibilityRole::button);
}

void SelectPathButton::paintButton (juce::Graphics& g, bool, bool)
{
    g.fillAll (Colours::pathGrey);
    // Qualified because plain Colours finds Installer::Colours here, which has no black.
    g.setColour (juce::Colours::black);
    g.setFont (0.65f * (float) getHeight());
    g.drawText ("...", getLocalBounds(), juce::Justification::centred, true);

    if (hasKeyboardFocus (false))
        drawFocusRing (g, getLocalBounds().toFloat());
}

} // namespace Installer
