/*
 * Puts a LogText that keeps all its lines inside a viewport and resizes it whenever the lines or
 * the box change. Adding a line leaves the view where it is; a caller that wants the end in view
 * calls scrollToNewest afterwards.
 */
#include "ScrollingLog.h"
#include "ControlAccessibility.h"
#include "FocusRing.h"

namespace Installer
{

namespace
{
    constexpr int scrollBarWidth = 8;
}

ScrollingLog::ScrollingLog()
{
    lines.setKeepsAllLines (true);
    // False leaves ownership with this class: the lines are a member, which the viewport must not
    // delete.
    viewport.setViewedComponent (&lines, false);
    viewport.setScrollBarsShown (true, false);
    viewport.setScrollBarThickness (scrollBarWidth);
    viewport.setSingleStepSizes (20, 20);
    viewport.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, juce::Colour (0x99FFFFFF));
    addAndMakeVisible (viewport);

    // The box is one thing for the keyboard and for a screen reader, whatever it is made of.
    setWantsKeyboardFocus (true);
    setMouseClickGrabsKeyboardFocus (false);
    viewport.setWantsKeyboardFocus (false);
    viewport.setAccessible (false);
}

void ScrollingLog::addLine (const juce::String& line)
{
    lines.addLine (line);
    updateContentHeight();
}

void ScrollingLog::clear()
{
    lines.clear();
    updateContentHeight();
}

void ScrollingLog::updateContentHeight()
{
    // The scroll bar's width is kept free even when no bar shows, so wrapping doesn't change when
    // it appears. Before the first layout the width is clamped to 0.
    const int width = juce::jmax (0, getWidth() - scrollBarWidth);
    // At least as tall as the box, so that a short list still fills it with the log's background.
    lines.setSize (width, juce::jmax (getHeight(), lines.heightForAllLines (width)));
}

void ScrollingLog::scrollToNewest()
{
    // With content 406 high in a view of 270 the top goes to 136; content that fits stays at 0.
    viewport.setViewPosition (0, juce::jmax (0, lines.getHeight() - viewport.getHeight()));
}

void ScrollingLog::resized()
{
    viewport.setBounds (getLocalBounds());
    // The content is measured for the new width first, as the scroll position depends on its
    // height.
    updateContentHeight();
    scrollToNewest();
}

void ScrollingLog::paintOverChildren (juce::Graphics& g)
{
    drawFocusRingIfFocused (g, *this, getLocalBounds().toFloat());
}

bool ScrollingLog::keyPressed (const juce::KeyPress& key)
{
    // The viewport never takes the focus itself, so the box hands it the scrolling keys.
    return viewport.keyPressed (key);
}

std::unique_ptr<juce::AccessibilityHandler> ScrollingLog::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler> (
        *this, juce::AccessibilityRole::staticText, juce::AccessibilityActions(),
        juce::AccessibilityHandler::Interfaces { std::make_unique<LinesTextInterface> ([this] { return getLines().joinIntoString ("\n"); }) });
}

}   // namespace Installer
