/*
 * Gives screen readers the state and actions of pressable controls, and a read-only view of text
 * lines. State and text are fetched at each query, so neither can go stale.
 */
#include "ControlAccessibility.h"

namespace Installer
{

namespace
{
    juce::AccessibilityActions clickActions (juce::AccessibilityRole role, std::function<void()> click)
    {
        // JUCE's own toggle sets the state without a click: the page would not hear of it.
        auto actions = juce::AccessibilityActions().addAction (juce::AccessibilityActionType::press, click);

        // The press action took its own copy of the callback, so it may be moved from here.
        if (role == juce::AccessibilityRole::toggleButton)
            actions.addAction (juce::AccessibilityActionType::toggle, std::move (click));

        return actions;
    }
}

PressableAccessibility::PressableAccessibility (juce::Component& control, juce::AccessibilityRole controlRole, std::function<void()> click)
    : juce::AccessibilityHandler (control, controlRole, clickActions (controlRole, std::move (click)))
{
}

juce::AccessibleState PressableAccessibility::getCurrentState() const
{
    auto state = juce::AccessibilityHandler::getCurrentState();

    if (getRole() == juce::AccessibilityRole::toggleButton || getRole() == juce::AccessibilityRole::radioButton)
    {
        state = state.withCheckable();

        // A component with one of these roles that is no juce::Button reports as checkable but
        // never checked.
        if (auto* box = dynamic_cast<const juce::Button*> (&getComponent()); box != nullptr && box->getToggleState())
            state = state.withChecked();
    }

    return state;
}

juce::String LinesTextInterface::getText (juce::Range<int> range) const
{
    // The end is exclusive: range 1 to 4 of "abcdef" gives "bcd".
    return text().substring (range.getStart(), range.getEnd());
}

}   // namespace Installer
