#pragma once

#include "PressableControl.h"

namespace Installer
{

/** The licence sentence. It shows a pointing hand under the mouse and reports every release of
    a press that began on it; with the keyboard focus, Space and Return open it too. The link
    words are underlined where they fall, on as many lines as they take. A screen reader knows it
    as a link named by the sentence. */
class ClickableLicenseDisclaimer final : public PressableControl<juce::Component>
{
public:
    ClickableLicenseDisclaimer (const juce::String& productName, std::function<void()> onClick);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void focusGained (FocusChangeType) override { repaint(); }
    void focusLost (FocusChangeType) override { repaint(); }
    void paint (juce::Graphics&) override;

    // For tests only: the sentence.
    const juce::String& getMessage() const { return message; }

    /** How the tests reach the link words and their underlines: defined in tests/UiTestAccess.h. */
    struct TestAccess;

private:
    /** The words of the sentence that the underline marks. */
    static const char* const linkWords;

    /** One underline per line the link words take, in this control's coordinates. */
    juce::Array<juce::Line<float>> getLinkUnderlines() const;

    void press() override;
    void arrangeText (juce::GlyphArrangement&) const;

    std::function<void()> onClick;
    juce::String message;
};

}   // namespace Installer
