#include "UiPersistentProperties.h"
#include "WindowPlacement.h"

namespace ZovAudio::Properties
{

void UiPersistentProperties::initialiseDefaults()
{
    // The whole screen, task bar included: the window applies its own default later anyway.
    auto* primary = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    auto screen = primary != nullptr ? primary->totalArea : juce::Rectangle<int>();

    setWindowPosition (WindowPlacement::centredIn (screen, defaultSize));
    tree.setProperty (Ids::Zoom, 1.0, nullptr);
}

juce::Rectangle<int> UiPersistentProperties::getWindowPosition() const
{
    return juce::Rectangle<int>::fromString (getString (Ids::windowPosition));
}

void UiPersistentProperties::setWindowPosition (juce::Rectangle<int> position)
{
    setString (Ids::windowPosition, position.toString());
}

}   // namespace ZovAudio::Properties
