#include <gtest/gtest.h>

#include "JucePrinters.h"
#include "ui/CheckmarkWithText.h"

namespace
{
    // Paints the parent with the box in it and returns the parent's picture.
    juce::Image parentPicture (Installer::CheckmarkWithText& box, int x)
    {
        juce::Component parent;
        parent.setSize (495, 100);
        parent.addAndMakeVisible (box);
        box.setBounds (x, 40, 300, 20);
        auto image = parent.createComponentSnapshot (parent.getLocalBounds(), false);
        parent.removeChildComponent (&box);
        return image;
    }

    bool hasInk (const juce::Image& image, int x0, int x1, int y0, int y1)
    {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (image.getPixelAt (x, y).getAlpha() > 0)
                    return true;
        return false;
    }
}

TEST (CheckmarkWithText, SquareAtFiveLabelAlwaysFromParentX55)
{
    for (int x : { 25, 5 })
    {
        Installer::CheckmarkWithText box ("Quorvex Light.vst3");
        auto picture = parentPicture (box, x);

        EXPECT_EQ (picture.getPixelAt (x + 5, 45), juce::Colour (0xFF0B53F6)) << "square corner, box at " << x;
        EXPECT_EQ (picture.getPixelAt (x + 10, 50).getAlpha(), 0) << "an unticked square is hollow";
        EXPECT_FALSE (hasInk (picture, x + 17, 53, 40, 60)) << "nothing between the square and x 55";
        EXPECT_TRUE (hasInk (picture, 55, 90, 40, 60)) << "label from x 55, box at " << x;
    }
}

TEST (CheckmarkWithText, DisabledAndTickedIsAFilledGreySquare)
{
    Installer::CheckmarkWithText box ("Mandatory");
    box.setToggleState (true, juce::dontSendNotification);
    box.setEnabled (false);
    auto picture = parentPicture (box, 25);

    EXPECT_EQ (picture.getPixelAt (35, 50), juce::Colour (0xFFD3D3D3));
    EXPECT_TRUE (hasInk (picture, 55, 90, 40, 60)) << "the label stays";
}
