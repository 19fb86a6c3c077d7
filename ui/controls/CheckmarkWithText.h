#pragma once

#include "PressableControl.h"

namespace Installer
{

/** A square check box with a label that starts 55 pixels from the parent's left edge, wherever
    the box itself is placed. A filled square means ticked; grey means the user cannot change it.
    Space toggles it; Return is left to the page (its default button). A screen reader knows it
    as a check box named by its label. */
class CheckmarkWithText final : public PressableButton<juce::ToggleButton>
{
public:
    explicit CheckmarkWithText (juce::String labelText);

    const juce::String& getLabel() const { return text; }

private:
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

    juce::String text;
};

}   // namespace Installer
