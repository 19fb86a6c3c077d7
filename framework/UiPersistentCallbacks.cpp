#include "UiPersistentCallbacks.h"

namespace ZovAudio::Properties
{

void UiPersistentCallbacks::valueTreePropertyChanged (juce::ValueTree& changedTree, const juce::Identifier& property)
{
    // ValueTree's == asks for the same shared node, not equal contents.
    if (changedTree == tree && property == Ids::windowPosition && onWindowPositionChanged)
        onWindowPositionChanged (getWindowPosition());
}

}   // namespace ZovAudio::Properties
