#pragma once

#include "PressableControl.h"

namespace Installer
{

/** The large blue action button (INSTALL, Close). The shield says the action needs
    administrator rights; a disabled button is drawn at half alpha. A secondary one (Cancel
    beside Retry) is drawn as a blue outline with a smaller caption. Space and Return press it. */
class InstallButton final : public PressableButton<juce::Button>
{
public:
    InstallButton();

    /** The button draws no shield from now on. */
    void removeShieldIcon()          { shieldIcon.reset(); repaint(); }
    bool hasShieldIcon() const       { return shieldIcon != nullptr; }

    /** Drawn as an outline with no shield: an action beside the page's main one. */
    void makeSecondary()
    {
        secondary = true;
        removeShieldIcon();
    }
    bool isSecondary() const { return secondary; }

    /** Sets the caption, the name a screen reader says, and repaints. */
    void setCaption (const juce::String& newCaption);

    juce::String caption { "INSTALL" };

private:
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

    std::unique_ptr<juce::Drawable> shieldIcon;
    bool secondary = false;
};

} // namespace Installer
