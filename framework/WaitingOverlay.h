#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace ZovAudio
{

/** A busy indicator: a still centre glyph inside three ring arcs that turn at their own speeds
    (the outer one backwards), optionally over a dimmed background, with a message below.
    Created hidden and still; show() starts it, and it runs until it is destroyed. */
class WaitingOverlay : public juce::Component,
                       private juce::Timer
{
public:
    WaitingOverlay();
    ~WaitingOverlay() override;

    /** Sets the message and the dimming, (re)starts the 33 ms animation and shows the overlay.
        Any thread may call it: from another thread the work is posted to the message thread and
        dropped if the overlay is gone by then. */
    void show (const juce::String& text, bool dim);

    void paint (juce::Graphics&) override;

    /** A screen reader knows it as a progress indicator that has no end in view, named by the
        component's title. */
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    // For tests only: how far the rings have turned, and what show() set.
    float getAngle (int ring) const { return angles[(size_t) ring]; }
    bool isAnimating() const { return isTimerRunning(); }
    bool isDimming() const { return dimBackground; }
    const juce::String& getMessage() const { return message; }

    /** How the tests turn the rings and reach the artwork's square: defined in
        tests/FrameworkTestAccess.h. */
    struct TestAccess;

private:
    /** One animation step: every ring turns on by its own fixed step (the outer ring backwards). */
    void advance();

    /** The square the artwork is fitted into, for a component of the given size. */
    static juce::Rectangle<float> artworkSquare (int width, int height);

    void timerCallback() override;
    void applyShow (const juce::String& text, bool dim);

    juce::String message;
    std::unique_ptr<juce::Drawable> centreGlyph;
    std::array<std::unique_ptr<juce::Drawable>, 3> rings;
    bool dimBackground = true;
    std::array<float, 3> angles { 0.0f, 0.0f, 0.0f };
    static constexpr std::array<float, 3> speeds { 0.075f, 0.055f, 0.03f };   // radians a step

    JUCE_DECLARE_WEAK_REFERENCEABLE (WaitingOverlay)
};

}   // namespace ZovAudio
