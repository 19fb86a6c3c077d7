#pragma once

#include "PressableControl.h"

namespace Installer
{

/** The small grey "..." button beside an object whose folder the user may choose. Space and
    Return press it. */
class SelectPathButton final : public PressableButton<juce::Button>
{
public:
    SelectPathButton();

private:
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
};

}   // namespace Installer
