#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Installer
{

/** The small grey "..." button beside an object whose folder the user may choose. */
class SelectPathButton final : public juce::Button
{
public:
    SelectPathButton();

    /** Space and Return press it. */
    bool keyPressed (const juce::KeyPress&) override;

    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
};

} // namespace Installer
