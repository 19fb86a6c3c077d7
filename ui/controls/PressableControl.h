#pragma once

#include "ControlAccessibility.h"
#include "FocusRing.h"

namespace Installer
{

/** A control of the pages that a click presses (a check box, a button, the licence link): the
    JUCE component `Base`, with the keyboard and screen-reader handling they all share.

    - It takes the keyboard focus, but a click leaves the focus where the keyboard put it.
    - While it is enabled and has the focus, the keys isPressKey names for its role press it:
      Space, and Return unless it is a check box. Any other key goes on to the page.
    - A screen reader knows it by its role (see PressableAccessibility); its press, and toggle
      for a check box, does what a click does.
    - Its paint draws the focus ring with drawFocusRingIfFocused, where its face wants it.

    What a press does is the control's own: press(). */
template <typename Base>
class PressableControl : public Base
{
public:
    bool keyPressed (const juce::KeyPress& key) override
    {
        if (! isPressKey (key, role) || ! this->isEnabled())
            return false;

        press();
        return true;
    }

    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override
    {
        return std::make_unique<PressableAccessibility> (*this, role, [this] { press(); });
    }

protected:
    template <typename... BaseArguments>
    explicit PressableControl (juce::AccessibilityRole controlRole, BaseArguments&&... baseArguments)
        : Base (std::forward<BaseArguments> (baseArguments)...),
          role (controlRole)
    {
        this->setWantsKeyboardFocus (true);
        this->setMouseClickGrabsKeyboardFocus (false);
    }

    /** What a click on the control does. */
    virtual void press() = 0;

private:
    const juce::AccessibilityRole role;
};

/** A pressable juce::Button (or juce::ToggleButton): a press is the button's own click, which
    the button's onClick and listeners hear of, and which does nothing while it is disabled. */
template <typename ButtonBase>
class PressableButton : public PressableControl<ButtonBase>
{
protected:
    using PressableControl<ButtonBase>::PressableControl;

    void press() override { this->triggerClick(); }
};

}   // namespace Installer
