#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Installer
{

/** The small grey "..." button beside an object whose folder the user may choose. */
class SelectPathButton final : public juce::Button
{
public:
    SelectPathButton() : juce::Button ("SelectPathButton") {}

private:
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
};

} // namespace Installer
