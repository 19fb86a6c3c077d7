#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Installer
{

/** The order of a page's controls for a screen reader: every visible child in reading order (top
    to bottom, then left to right), the disabled ones included, so that a greyed INSTALL or a
    mandatory box is still there to be read. */
class ReadingOrderTraverser final : public juce::ComponentTraverser
{
public:
    juce::Component* getDefaultComponent (juce::Component* parent) override;
    juce::Component* getNextComponent (juce::Component* current) override;
    juce::Component* getPreviousComponent (juce::Component* current) override;
    std::vector<juce::Component*> getAllComponents (juce::Component* parent) override;
};

/** Tab order inside a page: JUCE's (enabled controls that take the focus, reading order, round
    at the ends), starting at the control the page names. */
class PageKeyboardTraverser final : public juce::KeyboardFocusTraverser
{
public:
    explicit PageKeyboardTraverser (std::function<juce::Component*()> firstControl)
        : first (std::move (firstControl)) {}

    juce::Component* getDefaultComponent (juce::Component* parent) override;

private:
    std::function<juce::Component*()> first;
};

/** Whether the keyboard focus can go to the component now. */
bool canTakeFocus (const juce::Component* component);

}   // namespace Installer
