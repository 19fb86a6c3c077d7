/*
 * Draws a box of text rows and works out how tall they are. Adding a line stores it, asks for a
 * repaint and tells a screen reader that the text changed. Painting and height measuring both step
 * through the lines with advanceAfter and the same font, so a height asked for in advance matches
 * what is drawn at that width.
 */
#include "LogText.h"
#include "../Colours.h"
#include "ControlAccessibility.h"
#include "FocusRing.h"
#include "../Typefaces.h"

namespace Installer
{

namespace
{
    constexpr int rowHeight = 20;
    constexpr int firstLineBaseline = 18;
    constexpr int sideMargin = 7;
}

void LogText::addLine (const juce::String& line)
{
    lines.add (line);
    repaint();

    if (auto* handler = getAccessibilityHandler())
        handler->notifyAccessibilityEvent (juce::AccessibilityEvent::textChanged);
}

int LogText::heightForAllLines (int boxWidth) const
{
    const auto font = lineFont();
    // Starts at 18 - 20 + 8 = 6, so three one-row lines need 6 + 60 = 66 pixels.
    int height = firstLineBaseline - rowHeight + 8;   // room for the last row's descent

    for (auto& line : lines)
        height += advanceAfter (line, font, boxWidth);

    return height;
}

std::unique_ptr<juce::AccessibilityHandler> LogText::createAccessibilityHandler()
{
    // The lines are joined when the text is asked for, so lines added after the handler was made
    // are included.
    return std::make_unique<juce::AccessibilityHandler> (
        *this, juce::AccessibilityRole::staticText, juce::AccessibilityActions(),
        juce::AccessibilityHandler::Interfaces { std::make_unique<LinesTextInterface> ([this] { return lines.joinIntoString ("\n"); }) });
}

int LogText::maxLinesFor (int height)
{
    return (int) ((float) height / (float) rowHeight);
}

juce::Font LogText::lineFont()
{
    return getRegularFont().withHeight (14.0f);
}

int LogText::advanceAfter (const juce::String& line, const juce::Font& font, int boxWidth)
{
    const float textWidth = (float) (boxWidth - 2 * sideMargin);

    // A box not yet laid out has no text width; this keeps the division below from dividing by
    // zero.
    if (textWidth <= 0.0f)
        return rowHeight;

    // A line break inside an entry (error texts have them) starts a row of its own, as drawn.
    int advance = 0;

    // In a box 400 wide the text width is 386: a part 800 wide overflows by 2 whole widths and
    // takes 20 + 40 = 60 pixels.
    for (auto& part : juce::StringArray::fromLines (line))
        advance += rowHeight + rowHeight * (int) (font.getStringWidthFloat (part) / textWidth);

    // An empty line yields no parts, yet it still takes a row.
    return juce::jmax (advance, rowHeight);
}

void LogText::paint (juce::Graphics& g)
{
    const int w = getWidth();

    g.setColour (Colours::logBackground);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 1.0f);

    const auto font = lineFont();
    g.setColour (Colours::logText);
    g.setFont (font);

    const int maxLines = maxLinesFor (getHeight());

    // Drops the oldest entries before drawing: a box 329 high keeps 16, so with 20 entries the
    // first 4 go.
    if (lines.size() > maxLines && ! keepsAllLines)
        lines.removeRange (0, lines.size() - maxLines);

    int y = firstLineBaseline;

    for (auto& line : lines)
    {
        g.drawMultiLineText (line, sideMargin, y, w - 2 * sideMargin, juce::Justification::left, 0.0f);
        y += advanceAfter (line, font, w);
    }

    drawFocusRingIfFocused (g, *this, getLocalBounds().toFloat());
}

}   // namespace Installer
