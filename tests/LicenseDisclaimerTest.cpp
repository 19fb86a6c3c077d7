#include <gtest/gtest.h>

#include "UiTestAccess.h"
#include "ui/Typefaces.h"

using Installer::ClickableLicenseDisclaimer;

namespace
{
juce::Image paintedAt (ClickableLicenseDisclaimer& sentence)
{
    juce::Image image (juce::Image::ARGB, sentence.getWidth(), sentence.getHeight(), true);
    juce::Graphics g (image);
    sentence.paint (g);
    return image;
}

bool isLit (const juce::Image& image, float x, float y)
{
    return image.getPixelAt ((int) x, (int) y).getAlpha() > 100;
}
}

// The underline follows the link words wherever the sentence wraps them: under the words' own
// glyphs, on every line they take, and nowhere else.
TEST (ClickableLicenseDisclaimer, UnderlineIsMeasuredFromTheLinkWordsWhereverTheyFall)
{
    struct Case
    {
        const char* product;
        int width;
        int lines;
    };
    const Case cases[] = {
        { "Quorvex Light", 385, 1 },   // the shipped layout
        { "Quorvex Light", 250, 2 },   // narrower: the words wrap in the middle
        { "Z", 600, 1 },               // one line for the whole sentence
        { "Quorvex Light Orchestral Collection Pro", 385, 1 },
    };

    const auto font = Installer::getLightFont().withHeight (15.0f);
    const float linkWidth = font.getStringWidthFloat (ClickableLicenseDisclaimer::TestAccess::linkWords());

    for (auto& c : cases)
    {
        ClickableLicenseDisclaimer sentence (c.product, {});
        sentence.setSize (c.width, 60);
        const auto underlines = ClickableLicenseDisclaimer::TestAccess::getLinkUnderlines (sentence);
        ASSERT_EQ (underlines.size(), c.lines) << c.product << " at " << c.width;

        float underlined = 0.0f;
        auto image = paintedAt (sentence);

        for (auto& line : underlines)
        {
            underlined += line.getLength();
            EXPECT_TRUE (juce::approximatelyEqual (line.getStartY(), line.getEndY()));
            EXPECT_GE (line.getStartX(), 0.0f);
            EXPECT_LE (line.getEndX(), (float) c.width);

            // Drawn there: lit along its length, and just below a baseline (13, 13 + a line, ...).
            for (float t : { 0.1f, 0.5f, 0.9f })
                EXPECT_TRUE (isLit (image, line.getStartX() + t * line.getLength(), line.getStartY())) << c.product;
        }

        // The words less the spaces where they wrap: about their width, never the fixed share.
        EXPECT_NEAR (underlined, linkWidth, font.getStringWidthFloat (" ") * (float) c.lines + 1.0f) << c.product << " at " << c.width;
        EXPECT_NEAR (underlines.getFirst().getStartY(), 15.0f, 0.5f) << "two pixels under the first baseline";
    }
}

// With the keyboard focus, Space and Return open the licence as a click does; a key with a
// modifier or any other key goes on to the page.
TEST (ClickableLicenseDisclaimer, SpaceAndReturnOpenItAsAClickDoes)
{
    int opened = 0;
    ClickableLicenseDisclaimer sentence ("Quorvex Light", [&] { ++opened; });

    EXPECT_TRUE (sentence.keyPressed (juce::KeyPress (juce::KeyPress::spaceKey)));
    EXPECT_TRUE (sentence.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_EQ (opened, 2);

    for (auto& key : { juce::KeyPress (juce::KeyPress::returnKey, juce::ModifierKeys::shiftModifier, 0),
                       juce::KeyPress (juce::KeyPress::spaceKey, juce::ModifierKeys::ctrlModifier, 0),
                       juce::KeyPress (juce::KeyPress::tabKey),
                       juce::KeyPress ('l') })
        EXPECT_FALSE (sentence.keyPressed (key)) << key.getTextDescription();

    EXPECT_EQ (opened, 2);
    EXPECT_TRUE (sentence.getWantsKeyboardFocus());
    EXPECT_FALSE (sentence.getMouseClickGrabsKeyboardFocus()) << "a click leaves the focus where the keyboard put it";
}
