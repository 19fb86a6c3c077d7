#include <gtest/gtest.h>

#include "JucePrinters.h"
#include "ui/InstallButton.h"

namespace
{
    juce::Image paintedInParent (juce::Component& control, juce::Rectangle<int> bounds)
    {
        juce::Component parent;
        parent.setSize (495, 630);
        parent.addAndMakeVisible (control);
        control.setBounds (bounds);
        auto image = control.createComponentSnapshot (control.getLocalBounds(), false);
        parent.removeChildComponent (&control);
        return image;
    }
}

TEST (InstallButton, DisabledIsDrawnAtHalfAlphaEnabledAtFull)
{
    Installer::InstallButton button;

    button.setEnabled (false);
    auto disabled = paintedInParent (button, { 124, 555, 246, 51 });
    const auto face = disabled.getPixelAt (240, 5);
    EXPECT_EQ (face.getAlpha(), 128);
    EXPECT_NEAR (face.getBlue(), 246, 3);
    EXPECT_NEAR (face.getGreen(), 83, 3);

    button.setEnabled (true);
    auto enabled = paintedInParent (button, { 124, 555, 246, 51 });
    EXPECT_EQ (enabled.getPixelAt (240, 5), juce::Colour (0xFF0B53F6));
}

TEST (InstallButton, ShieldSitsLeftOfTheCaptionUntilRemoved)
{
    Installer::InstallButton button;
    ASSERT_TRUE (button.hasShieldIcon());

    // The shield is centred on (0.16 w, 0.5 h); its blue differs from the face.
    auto changedAround = [] (const juce::Image& image, int cx, int cy)
    {
        for (int y = cy - 6; y <= cy + 6; ++y)
            for (int x = cx - 6; x <= cx + 6; ++x)
                if (image.getPixelAt (x, y) != juce::Colour (0xFF0B53F6))
                    return true;
        return false;
    };

    EXPECT_TRUE (changedAround (paintedInParent (button, { 124, 555, 246, 51 }), 39, 25));
    button.removeShieldIcon();
    EXPECT_FALSE (button.hasShieldIcon());
    EXPECT_FALSE (changedAround (paintedInParent (button, { 124, 555, 246, 51 }), 39, 25));
}
