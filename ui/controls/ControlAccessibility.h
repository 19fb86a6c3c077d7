#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Installer
{

/** What a screen reader learns of a control that a click presses (a button, a check box, a
    link, an option of a choice): the role given, the component's title and description, checkable and checked for a
    check box or an option (a juce::Button), and press (and toggle for a check box) doing exactly what a click
    does, so the page hears of it as of a click. */
class PressableAccessibility final : public juce::AccessibilityHandler
{
public:
    PressableAccessibility (juce::Component& control, juce::AccessibilityRole controlRole, std::function<void()> click);

    juce::AccessibleState getCurrentState() const override;
};

/** A box of text lines for a screen reader: its lines, one a line, read-only. */
class LinesTextInterface final : public juce::AccessibilityTextInterface
{
public:
    explicit LinesTextInterface (std::function<juce::String()> allText) : text (std::move (allText)) {}

    bool isDisplayingProtectedText() const override { return false; }
    bool isReadOnly() const override { return true; }
    int getTotalNumCharacters() const override { return text().length(); }
    juce::Range<int> getSelection() const override { return {}; }
    void setSelection (juce::Range<int>) override {}
    int getTextInsertionOffset() const override { return 0; }
    juce::String getText (juce::Range<int> range) const override;
    void setText (const juce::String&) override {}
    juce::RectangleList<int> getTextBounds (juce::Range<int>) const override { return {}; }
    int getOffsetAtPoint (juce::Point<int>) const override { return 0; }

private:
    std::function<juce::String()> text;
};

}   // namespace Installer
