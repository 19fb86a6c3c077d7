#pragma once

#include "LogText.h"

namespace Installer
{

/** A box of text lines that keeps every line and scrolls (wheel, Up, Down, Page Up, Page Down,
    Home, End), opened at its end so that the newest line is in view. The keyboard focus and the
    screen reader's view are the box as a whole. */
class ScrollingLog final : public juce::Component
{
public:
    ScrollingLog();

    void addLine (const juce::String& line);
    void clear();
    const juce::StringArray& getLines() const { return lines.getLines(); }

    /** Shows the end of the list. */
    void scrollToNewest();

    void resized() override;
    void paintOverChildren (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void focusGained (FocusChangeType) override { repaint(); }
    void focusLost (FocusChangeType) override { repaint(); }

    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    // For tests only: the scrolling part, where the tests read and move the view.
    juce::Viewport& getViewport() { return viewport; }

private:
    void updateContentHeight();

    juce::Viewport viewport;
    LogText lines;
};

}   // namespace Installer
