/*
 * Turns a property notification into a call with the flag's current value.
 */
#include "UiRuntimeCallbacks.h"

namespace ZovAudio::Properties
{

void UiRuntimeCallbacks::valueTreePropertyChanged (juce::ValueTree& changedTree, const juce::Identifier& property)
{
    // The function is tested first because calling an empty std::function throws.
    if (changedTree == tree && property == Ids::IsActiveWindow && onIsActiveWindowChanged)
        onIsActiveWindowChanged (getIsActiveWindow());
}

} // namespace ZovAudio::Properties
