/*
 * Draws the action button, filled or outlined, from a caption and flags its owner sets. The
 * setters repaint, since paintButton() alone turns those values into a look, and a caption change
 * also renames the button for screen readers.
 */
#include "InstallButton.h"
#include "../Colours.h"
#include "../Typefaces.h"
#include "BinaryData.h"

namespace Installer
{

// The icon is null if its data cannot be read; hasShieldIcon() tests for that before painting uses
// it.
InstallButton::InstallButton()
    : PressableButton (juce::AccessibilityRole::button, "InstallButton"),
      shieldIcon (juce::Drawable::createFromImageData (BinaryData::WindowsSecurityIcon_svg,
                                                       (size_t) BinaryData::WindowsSecurityIcon_svgSize))
{
    setTitle (caption);
}

void InstallButton::setCaption (const juce::String& newCaption)
{
    caption = newCaption;
    setTitle (caption);
    repaint();
}

void InstallButton::paintButton (juce::Graphics& g, bool, bool)
{
    // Hover and press leave the look unchanged; only the enabled state shows.
    const float alpha = isEnabled() ? 1.0f : 0.5f;
    const auto w = (float) getWidth(), h = (float) getHeight();

    g.setColour (Colours::actionBlue.withAlpha (alpha));

    // The outline is 2 thick and centred 1 pixel in, so it just fits the bounds.
    if (secondary)
        g.drawRoundedRectangle (1.0f, 1.0f, w - 2.0f, h - 2.0f, 2.0f, 2.0f);
    else
        g.fillRoundedRectangle (0.0f, 0.0f, w, h, 2.0f);

    g.setColour (Colours::textWhite.withAlpha (alpha));
    g.setFont (getBoldFont().withHeight (secondary ? 15.0f : 18.0f));
    g.drawText (caption, getLocalBounds(), juce::Justification::centred, true);

    // The icon is centred at 16% of the width: on a 246 wide button a 20 wide icon spans about 29
    // to 49.
    if (hasShieldIcon())
    {
        const auto iw = (float) shieldIcon->getWidth(), ih = (float) shieldIcon->getHeight();
        const juce::Rectangle<float> target (0.16f * w - 0.5f * iw, 0.5f * h - 0.5f * ih, iw, ih);
        shieldIcon->drawWithin (g, target, juce::RectanglePlacement::centred, alpha);
    }

    drawFocusRingIfFocused (g, *this, getLocalBounds().toFloat().reduced (2.0f));
}

}   // namespace Installer
