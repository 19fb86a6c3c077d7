/*
 * Shows the sentence that names the product and runs a callback when the mouse is released. The
 * constructor sets both; the hover handlers change only the cursor, so they need no repaint.
 */
#include "ClickableLicenseDisclaimer.h"
#include "Colours.h"
#include "Typefaces.h"

namespace Installer
{

ClickableLicenseDisclaimer::ClickableLicenseDisclaimer (const juce::String& productName, std::function<void()> clickAction)
    : onClick (std::move (clickAction)),
      message ("You must agree to the Licenses terms and conditions before you can install " + productName + ".")
{
}

void ClickableLicenseDisclaimer::mouseEnter (const juce::MouseEvent&)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void ClickableLicenseDisclaimer::mouseExit (const juce::MouseEvent&)
{
    setMouseCursor (juce::MouseCursor::NormalCursor);
}

void ClickableLicenseDisclaimer::mouseUp (const juce::MouseEvent&)
{
    // Calling an empty std::function would throw, so without a callback a click does nothing.
    if (onClick)
        onClick();
}

void ClickableLicenseDisclaimer::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();

    g.setColour (Colours::textWhite);
    g.setFont (getLightFont().withHeight (15.0f));
    // The 13 is the baseline of the first line, not its top; the text wraps at the component's
    // width.
    g.drawMultiLineText (message, 0, 13, getWidth(), juce::Justification::topLeft, 0.0f);

    // Underlines the link words; the place is a fixed share of the box, not measured.
    g.drawLine (0.33f * w, 0.41f * h, 0.79f * w, 0.41f * h, 1.0f);
}

} // namespace Installer
