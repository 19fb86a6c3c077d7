#include "WindowPlacement.h"

namespace ZovAudio::WindowPlacement
{

juce::Rectangle<int> centredIn (juce::Rectangle<int> area, std::pair<int, int> size)
{
    auto [width, height] = size;
    return { area.getX() + area.getWidth() / 2 - width / 2,
             area.getY() + area.getHeight() / 2 - height / 2,
             width, height };
}

bool isUsable (juce::Rectangle<int> storedPosition)
{
    return storedPosition.getWidth() >= 2;
}

} // namespace ZovAudio::WindowPlacement
