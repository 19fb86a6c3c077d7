#pragma once

#include "UiRuntimeProperties.h"

namespace ZovAudio::Properties
{

/** The runtime window state, forwarding changes of IsActiveWindow in its own tree to a function. */
class UiRuntimeCallbacks : public virtual UiRuntimeProperties
{
public:
    std::function<void (bool)> onIsActiveWindowChanged;

    void valueTreePropertyChanged (juce::ValueTree& changedTree, const juce::Identifier& property) override;
};

} // namespace ZovAudio::Properties
