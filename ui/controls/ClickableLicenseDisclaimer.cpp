/*
 * Draws the licence sentence as one pressable control and underlines the link words wherever
 * wrapping puts them. A mouse release goes through press(), which runs the callback. The sentence
 * is laid out twice, once to draw it and once as glyphs to measure the underlines, so font,
 * baseline, width and justification must stay the same in both.
 */
#include "ClickableLicenseDisclaimer.h"
#include "../Colours.h"
#include "../Typefaces.h"

namespace Installer
{

// Must occur in the message letter for letter, case included; otherwise no underline is drawn.
const char* const ClickableLicenseDisclaimer::linkWords = "Licenses terms and conditions";

namespace
{
    // Keep this a whole number: paint() casts it to int, and a fraction would part the text from
    // its underlines.
    constexpr float firstBaseline = 13.0f;
    constexpr float underlineBelowBaseline = 2.0f;

    juce::Font sentenceFont() { return getLightFont().withHeight (15.0f); }
}

ClickableLicenseDisclaimer::ClickableLicenseDisclaimer (const juce::String& productName, std::function<void()> clickAction)
    : PressableControl (juce::AccessibilityRole::hyperlink),
      onClick (std::move (clickAction)),
      message ("You must agree to the Licenses terms and conditions before you can install " + productName + ".")
{
    setTitle (message);
}

void ClickableLicenseDisclaimer::mouseEnter (const juce::MouseEvent&)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void ClickableLicenseDisclaimer::mouseExit (const juce::MouseEvent&)
{
    setMouseCursor (juce::MouseCursor::NormalCursor);
}

void ClickableLicenseDisclaimer::mouseUp (const juce::MouseEvent&)
{
    press();
}

void ClickableLicenseDisclaimer::press()
{
    // Calling an empty std::function throws, hence the test.
    if (onClick)
        onClick();
}

void ClickableLicenseDisclaimer::arrangeText (juce::GlyphArrangement& glyphs) const
{
    // As drawMultiLineText lays the sentence out.
    glyphs.addJustifiedText (sentenceFont(), message, 0.0f, firstBaseline, (float) getWidth(),
                             juce::Justification::topLeft, 0.0f);
}

juce::Array<juce::Line<float>> ClickableLicenseDisclaimer::getLinkUnderlines() const
{
    juce::Array<juce::Line<float>> underlines;
    const int first = message.indexOf (linkWords);

    if (first < 0 || getWidth() <= 0)
        return underlines;

    const int last = first + (int) juce::String (linkWords).length();

    juce::GlyphArrangement glyphs;
    arrangeText (glyphs);

    // Glyphs follow the characters, except for the spaces dropped where a line wraps.
    int character = 0;

    for (int i = 0; i < glyphs.getNumGlyphs() && character < message.length(); ++i)
    {
        auto& glyph = glyphs.getGlyph (i);

        // Catches up with the text after a dropped space: if "a b" wraps into the glyphs a and b,
        // the second glyph finds the index at 1 and moves it to 2.
        while (character < message.length() && message[character] != glyph.getCharacter())
            ++character;

        if (character >= first && character < last && ! glyph.isWhitespace())
        {
            const float y = glyph.getBaselineY() + underlineBelowBaseline;

            // The same baseline stretches the current underline, which also bridges the spaces
            // between words; a new baseline starts another. Whitespace glyphs are skipped, so no
            // underline trails past the last word of a line.
            if (! underlines.isEmpty() && juce::approximatelyEqual (underlines.getReference (underlines.size() - 1).getStartY(), y))
                underlines.getReference (underlines.size() - 1).setEnd (glyph.getRight(), y);
            else
                underlines.add ({ glyph.getLeft(), y, glyph.getRight(), y });
        }

        ++character;
    }

    return underlines;
}

void ClickableLicenseDisclaimer::paint (juce::Graphics& g)
{
    g.setColour (Colours::textWhite);
    g.setFont (sentenceFont());
    g.drawMultiLineText (message, 0, (int) firstBaseline, getWidth(), juce::Justification::topLeft, 0.0f);

    // Measured from the words themselves, so it follows them wherever the sentence wraps.
    for (auto& line : getLinkUnderlines())
        g.drawLine (line, 1.0f);

    drawFocusRingIfFocused (g, *this, getLocalBounds().toFloat());
}

}   // namespace Installer
