#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Installer
{

/** The licence sentence. It shows a pointing hand under the mouse and reports every release of
    a press that began on it. */
class ClickableLicenseDisclaimer final : public juce::Component
{
public:
    ClickableLicenseDisclaimer (const juce::String& productName, std::function<void()> onClick);

    const juce::String& getMessage() const  { return message; }

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    std::function<void()> onClick;
    juce::String message;
};

} // namespace Installer
