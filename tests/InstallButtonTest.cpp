#include <gtest/gtest.h>

#include "JucePrinters.h"
#include "ui/controls/InstallButton.h"
#include "ui/controls/SelectPathButton.h"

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
    auto changedAround = [] (const juce::Image& image, int cx, int cy) {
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

    // A welcome page whose choice of scope comes to need rights again shows it again.
    button.showShieldIcon (true);
    EXPECT_TRUE (button.hasShieldIcon());
    EXPECT_TRUE (changedAround (paintedInParent (button, { 124, 555, 246, 51 }), 39, 25));
}

// Space and Return press a push button (INSTALL, Close, Retry, the "..." beside a folder) as a
// click does, and only while it is enabled; a key with a modifier or any other key goes on to
// the page.
TEST (InstallButton, SpaceAndReturnPressItWhileEnabledAsTheFolderButtonToo)
{
    Installer::InstallButton install;
    Installer::SelectPathButton choose;
    auto settle = [] { juce::MessageManager::getInstance()->runDispatchLoopUntil (30); };
    const juce::KeyPress space (juce::KeyPress::spaceKey), returnKey (juce::KeyPress::returnKey);

    auto check = [&] (auto& button) {
        const auto name = button.getName();
        int clicks = 0;
        button.onClick = [&] { ++clicks; };

        EXPECT_TRUE (button.keyPressed (space)) << name;
        EXPECT_TRUE (button.keyPressed (returnKey)) << name;
        settle();
        EXPECT_EQ (clicks, 2) << name;

        for (auto& key : { juce::KeyPress (juce::KeyPress::returnKey, juce::ModifierKeys::ctrlModifier, 0),
                           juce::KeyPress (juce::KeyPress::spaceKey, juce::ModifierKeys::altModifier, 0),
                           juce::KeyPress (juce::KeyPress::escapeKey),
                           juce::KeyPress ('i') })
            EXPECT_FALSE (button.keyPressed (key)) << name << ": " << key.getTextDescription();

        button.setEnabled (false);
        EXPECT_FALSE (button.keyPressed (space)) << name;
        EXPECT_FALSE (button.keyPressed (returnKey)) << name;
        settle();
        EXPECT_EQ (clicks, 2) << name;
        button.onClick = nullptr;
    };

    check (install);
    check (choose);
}
