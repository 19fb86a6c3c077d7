#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Installer
{

/** The large blue action button (INSTALL, Close). The shield says the action needs
    administrator rights; a disabled button is drawn at half alpha. */
class InstallButton final : public juce::Button
{
public:
    InstallButton();

    /** The button draws no shield from now on. */
    void removeShieldIcon()          { shieldIcon.reset(); repaint(); }
    bool hasShieldIcon() const       { return shieldIcon != nullptr; }

    /** Sets the caption, the name a screen reader says, and repaints. */
    void setCaption (const juce::String& newCaption);

    /** Space and Return press it. */
    bool keyPressed (const juce::KeyPress&) override;

    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    juce::String caption { "INSTALL" };

private:
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

    std::unique_ptr<juce::Drawable> shieldIcon;
};

} // namespace Installer
