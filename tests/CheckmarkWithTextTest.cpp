#include <gtest/gtest.h>

#include "JucePrinters.h"
#include "ui/controls/CheckmarkWithText.h"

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

// Space on the box is a click: it ticks and unticks, and onClick hears of it. Return belongs to
// the page (its default button); a key with a modifier, any other key, and Space on a greyed box
// go on to the page too.
TEST (CheckmarkWithText, SpaceClicksItReturnAndOtherKeysGoToThePage)
{
    Installer::CheckmarkWithText box ("I agree");
    int clicks = 0;
    box.onClick = [&] { ++clicks; };
    auto settle = [] { juce::MessageManager::getInstance()->runDispatchLoopUntil (30); };
    const juce::KeyPress space (juce::KeyPress::spaceKey);

    EXPECT_TRUE (box.keyPressed (space));
    settle();
    EXPECT_TRUE (box.getToggleState());
    EXPECT_TRUE (box.keyPressed (space));
    settle();
    EXPECT_FALSE (box.getToggleState());
    EXPECT_EQ (clicks, 2);

    for (auto& key : { juce::KeyPress (juce::KeyPress::returnKey),
                       juce::KeyPress (juce::KeyPress::spaceKey, juce::ModifierKeys::shiftModifier, 0),
                       juce::KeyPress (juce::KeyPress::tabKey),
                       juce::KeyPress ('x') })
        EXPECT_FALSE (box.keyPressed (key)) << key.getTextDescription();

    box.setEnabled (false);
    EXPECT_FALSE (box.keyPressed (space));
    settle();
    EXPECT_FALSE (box.getToggleState());
    EXPECT_EQ (clicks, 2);
}
