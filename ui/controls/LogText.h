#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Installer
{

/** A box of text lines, oldest first. It keeps only the newest lines that fit its height; the
    list is trimmed when the box is painted (unless it keeps all, inside a scrolling box). A line
    wider than the box wraps and pushes the next one down by a row per whole box width. A screen
    reader reads its lines as text. */
class LogText final : public juce::Component
{
public:
    LogText() = default;

    /** Message thread only. Empty lines count too. */
    void addLine (const juce::String& line);
    void clear()
    {
        lines.clear();
        repaint();
    }

    const juce::StringArray& getLines() const { return lines; }

    /** Keeps every line however many there are: the box is as tall as its lines need. */
    void setKeepsAllLines (bool keep) { keepsAllLines = keep; }

    /** The height all lines need in a box of this width. */
    int heightForAllLines (int boxWidth) const;

    /** How many lines a box of this height keeps: a row is 20 pixels. */
    static int maxLinesFor (int height);

    void paint (juce::Graphics&) override;
    void focusGained (FocusChangeType) override { repaint(); }
    void focusLost (FocusChangeType) override { repaint(); }

    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    /** How the tests reach the layout rules of the lines: defined in tests/UiTestAccess.h. */
    struct TestAccess;

private:
    /** How far the baseline moves after a line: one row, plus one per whole width it overflows;
        a line break inside the line starts another row. */
    static int advanceAfter (const juce::String& line, const juce::Font& font, int boxWidth);

    /** The font of the lines. */
    static juce::Font lineFont();

    juce::StringArray lines;
    bool keepsAllLines = false;
};

}   // namespace Installer
