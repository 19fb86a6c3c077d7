/*
 * Draws a one-line link and hands its presses to the callback given at construction. Mouse
 * releases are filtered by enabled state and position before they reach press(). Gaining focus
 * tells the owner through onFocus and then repaints for the ring.
 */
#include "FolderLink.h"
#include "../Colours.h"
#include "../Typefaces.h"

namespace Installer
{

namespace
{
    juce::Font linkFont() { return getMediumFont().withHeight (14.0f); }
}

FolderLink::FolderLink (const juce::String& objectName, const juce::String& folder, std::function<void()> open)
    : PressableControl (juce::AccessibilityRole::hyperlink),
      onOpen (std::move (open))
{
    setTitle (caption);
    setDescription (folder + ", with " + objectName + " selected");
    setTooltip (folder);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

int FolderLink::preferredWidth()
{
    // The 8 covers the 4 pixel margin paint() leaves on either side.
    return juce::roundToInt (linkFont().getStringWidthFloat (caption)) + 8;
}

void FolderLink::press()
{
    if (onOpen)
        onOpen();
}

void FolderLink::mouseUp (const juce::MouseEvent& e)
{
    // A press dragged off the link before its release is let go, as a button lets it go.
    if (isEnabled() && getLocalBounds().contains (e.getEventRelativeTo (this).getPosition()))
        press();
}

// The cause is not examined, so focus that comes from a mouse click is reported as well.
void FolderLink::focusGained (FocusChangeType)
{
    if (onFocus)
        onFocus();

    repaint();
}

void FolderLink::paint (juce::Graphics& g)
{
    auto area = getLocalBounds().toFloat().reduced (4.0f, 0.0f);
    const auto font = linkFont();
    g.setColour (Colours::textWhite);
    g.setFont (font);
    g.drawText (caption, area, juce::Justification::centredLeft, false);

    // Half the ascent below the centre stands in for the baseline: centre 9 and ascent 11 put the
    // line at 16.5.
    const float underline = area.getCentreY() + font.getAscent() * 0.5f + 2.0f;
    g.drawLine (area.getX(), underline, area.getX() + font.getStringWidthFloat (caption), underline, 1.0f);

    drawFocusRingIfFocused (g, *this, getLocalBounds().toFloat());
}

}   // namespace Installer
