/*
 * Gives screen readers a button's actions and state, and slices of a text. The actions go through
 * triggerClick, and the checked state is read from the button at every query, so no copy has to be
 * kept in step.
 */
#include "ControlAccessibility.h"

namespace Installer
{

namespace
{
    // The lambdas hold the button by reference, so it must outlive the handler that owns these
    // actions.
    juce::AccessibilityActions clickActions (juce::Button& button, juce::AccessibilityRole role)
    {
        // JUCE's own toggle sets the state without a click: the page would not hear of it.
        auto actions = juce::AccessibilityActions().addAction (juce::AccessibilityActionType::press,
                                                               [&button] { button.triggerClick(); });

        if (role == juce::AccessibilityRole::toggleButton)
            actions.addAction (juce::AccessibilityActionType::toggle, [&button] { button.triggerClick(); });

        return actions;
    }
}

ButtonAccessibility::ButtonAccessibility (juce::Button& b, juce::AccessibilityRole role)
    : juce::AccessibilityHandler (b, role, clickActions (b, role)),
      button (b)
{
}

juce::AccessibleState ButtonAccessibility::getCurrentState() const
{
    auto state = juce::AccessibilityHandler::getCurrentState();

    if (getRole() == juce::AccessibilityRole::toggleButton)
    {
        state = state.withCheckable();

        if (button.getToggleState())
            state = state.withChecked();
    }

    return state;
}

juce::String LinesTextInterface::getText (juce::Range<int> range) const
{
    // The range's end is exclusive: 2 to 5 of "abcdef" gives "cde".
    return text().substring (range.getStart(), range.getEnd());
}

}   // namespace Installer
