#pragma once

#include "UiPersistentProperties.h"

namespace ZovAudio::Properties
{

/** The persisted window state, forwarding position changes made by others to a function.
    Only changes of its own tree count: a tree of the same type deeper down is someone else's. */
class UiPersistentCallbacks : public virtual UiPersistentProperties
{
public:
    std::function<void (const juce::Rectangle<int>&)> onWindowPositionChanged;

    void valueTreePropertyChanged (juce::ValueTree& changedTree, const juce::Identifier& property) override;
};

}   // namespace ZovAudio::Properties
