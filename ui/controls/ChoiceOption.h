#pragma once

#include "PressableControl.h"

namespace Installer
{

/** One option of a choice of few (a radio button): a round mark, filled when chosen, with its
    label to its right. Options that share a radio group id exclude each other. Space chooses it;
    Return is left to the page (its default button). A screen reader knows it as a radio button
    named by its title. */
class ChoiceOption final : public PressableButton<juce::ToggleButton>
{
public:
    ChoiceOption (juce::String labelText, int radioGroup);

    const juce::String& getLabel() const { return text; }

    /** The width the mark and the whole label take at this height. */
    int widthFor (int height) const;

private:
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

    juce::String text;
};

}   // namespace Installer
