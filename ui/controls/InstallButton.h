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
    void removeShieldIcon() { showShieldIcon (false); }

    /** Whether the button draws the shield: the action needs rights the process lacks. */
    void showShieldIcon (bool shown)
    {
        shieldShown = shown;
        repaint();
    }

    /** Drawn as an outline with no shield: an action beside the page's main one. */
    void makeSecondary()
    {
        secondary = true;
        removeShieldIcon();
    }

    /** Sets the caption, the name a screen reader says, and repaints. */
    void setCaption (const juce::String& newCaption);

    // For tests only: how the button is drawn.
    bool hasShieldIcon() const { return shieldShown && shieldIcon != nullptr; }
    bool isSecondary() const { return secondary; }
    const juce::String& getCaption() const { return caption; }

private:
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

    juce::String caption { "INSTALL" };
    std::unique_ptr<juce::Drawable> shieldIcon;
    bool shieldShown = true;
    bool secondary = false;
};

}   // namespace Installer
