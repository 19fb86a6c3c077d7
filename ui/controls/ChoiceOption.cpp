/*
 * Draws a radio option and reports the width it needs. Both sides use labelFont() and labelGap, so
 * the measured width follows the drawn label.
 */
#include "ChoiceOption.h"
#include "../Colours.h"
#include "../Typefaces.h"

namespace Installer
{

namespace
{
    constexpr int labelGap = 8;

    juce::Font labelFont (int height)
    {
        return getMediumFont().withHeight (0.8f * (float) height);
    }
}

ChoiceOption::ChoiceOption (juce::String labelText, int radioGroup)
    : PressableButton (juce::AccessibilityRole::radioButton),
      text (std::move (labelText))
{
    setClickingTogglesState (true);
    // A click turns this option on, and JUCE turns off its siblings with the same id.
    setRadioGroupId (radioGroup);
    setTitle (text);
}

int ChoiceOption::widthFor (int height) const
{
    // At height 20 this is 20 for the mark, 8 for the gap, the label at 16 pixels rounded up, and
    // 4 spare.
    return height + labelGap + (int) std::ceil (labelFont (height).getStringWidthFloat (text)) + 4;
}

void ChoiceOption::paintButton (juce::Graphics& g, bool, bool)
{
    const int h = getHeight();
    const auto side = (float) juce::jmax (h - 6, 0);
    const juce::Rectangle<float> mark (3.0f, 3.0f, side, side);

    g.setColour (isEnabled() ? Colours::actionBlue : Colours::disabledGrey);
    g.drawEllipse (mark, 1.0f);

    // The dot is half the ring's width: 7 in a ring of 14.
    if (getToggleState())
        g.fillEllipse (mark.reduced (side * 0.25f));

    g.setColour (Colours::textWhite);
    g.setFont (labelFont (h));
    g.drawText (text, h + labelGap, 0, getWidth() - h - labelGap, h, juce::Justification::centredLeft, true);

    drawFocusRingIfFocused (g, *this, getLocalBounds().toFloat());
}

}   // namespace Installer
