#include "WaitingOverlay.h"
#include "WaitingOverlayArtwork.h"

#include <cstring>

namespace ZovAudio
{

namespace
{
    // Yields null when the text cannot be read as an image, which is why paint() checks each
    // drawable before using it.
    std::unique_ptr<juce::Drawable> drawableFrom (const char* svgText)
    {
        return juce::Drawable::createFromImageData (svgText, std::strlen (svgText));
    }

    constexpr float fullTurn = juce::MathConstants<float>::twoPi;
}

WaitingOverlay::WaitingOverlay()
    : centreGlyph (drawableFrom (WaitingOverlayArtwork::centreGlyph)),
      rings { drawableFrom (WaitingOverlayArtwork::outerRing),
              drawableFrom (WaitingOverlayArtwork::middleRing),
              drawableFrom (WaitingOverlayArtwork::innerRing) }
{
    setVisible (false);
    setInterceptsMouseClicks (false, false);
}

WaitingOverlay::~WaitingOverlay()
{
    // Turns the weak references held by posted show() calls to null while the object is still
    // whole.
    masterReference.clear();
}

void WaitingOverlay::show (const juce::String& text, bool dim)
{
    if (juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        applyShow (text, dim);
        return;
    }

    juce::WeakReference<WaitingOverlay> weakThis (this);
    juce::MessageManager::callAsync ([weakThis, text, dim] {
        if (auto* self = weakThis.get())
            self->applyShow (text, dim);
    });
}

void WaitingOverlay::applyShow (const juce::String& text, bool dim)
{
    dimBackground = dim;
    message = text;
    // A repeated show() leaves the angles alone, so the rings carry on from where they stand.
    startTimer (33);
    setVisible (true);
}

juce::Rectangle<float> WaitingOverlay::artworkSquare (int width, int height)
{
    // At 300 x 200 the size is min (200 - 20, 110) = 110, with its corner at (95, 45).
    const int size = juce::jmin (juce::jmin (width, height) - 20, 110);
    const float cx = 0.5f * (float) width, cy = 0.5f * (float) height;
    return { cx - 0.5f * (float) size, cy - 0.5f * (float) size, (float) size, (float) size };
}

void WaitingOverlay::paint (juce::Graphics& g)
{
    if (dimBackground)
    {
        // The white veil goes under the black one so that a black background still changes: 0
        // becomes 26, then about 9, while white ends at about 89.
        g.fillAll (juce::Colour (0x1AFFFFFF));
        g.fillAll (juce::Colour (0xA6000000));
    }

    g.setColour (juce::Colours::white);

    const auto square = artworkSquare (getWidth(), getHeight());
    const float cx = 0.5f * (float) getWidth(), cy = 0.5f * (float) getHeight();

    if (centreGlyph != nullptr)
        centreGlyph->drawWithin (g, square, juce::RectanglePlacement::centred, 1.0f);

    for (size_t k = 0; k < rings.size(); ++k)
    {
        if (rings[k] == nullptr)
            continue;

        // Restores the transform after each ring; otherwise the rotations would add up and tilt
        // the message too.
        juce::Graphics::ScopedSaveState state (g);
        g.addTransform (juce::AffineTransform::rotation (angles[k], cx, cy));
        rings[k]->drawWithin (g, square, juce::RectanglePlacement::centred, 1.0f);
    }

    const int messageTop = (int) (square.getY() + square.getHeight() + 10.0f);
    g.drawText (message, 0, messageTop, getWidth(), getHeight(), juce::Justification::centredTop, true);
}

std::unique_ptr<juce::AccessibilityHandler> WaitingOverlay::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::progressBar);
}

void WaitingOverlay::advance()
{
    for (size_t k = 0; k < 3; ++k)
    {
        // The wrap drops what is left of the step.
        if (k == 0)
        {
            angles[k] -= speeds[k];

            // The first step from 0 gives -0.075 and lands on a full turn, which looks the same as
            // 0.
            if (angles[k] < 0.0f)
                angles[k] = fullTurn;
        }
        else
        {
            angles[k] += speeds[k];

            if (angles[k] > fullTurn)
                angles[k] = 0.0f;
        }
    }
}

void WaitingOverlay::timerCallback()
{
    advance();
    repaint();
}

}   // namespace ZovAudio
