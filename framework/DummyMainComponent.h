#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ZovAudio
{

/** Placeholder content for an application that supplies no main component of its own. */
class DummyMainComponent : public juce::Component
{
public:
    DummyMainComponent()    { setSize (600, 400); }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
        g.setColour (juce::Colours::white);
        g.setFont (11.0f);
        g.drawText ("Dummy Main... override getMainComponent ()", getLocalBounds(), juce::Justification::centred, true);
    }
};

} // namespace ZovAudio
