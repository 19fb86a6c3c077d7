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

namespace
{
    // The window's own size comes back from its size on screen by rounding (as the window system
    // reports it): a scale that lost a pixel would change the content's layout.
    bool sizeSurvivesRoundTrip (int natural, float scale)
    {
        return juce::roundToInt ((float) juce::roundToInt ((float) natural * scale) / scale) == natural;
    }

    float fittingScale (juce::Rectangle<int> area, int width, int height)
    {
        const auto wanted = juce::jmin (1.0f, (float) area.getWidth() / (float) width, (float) area.getHeight() / (float) height);

        if (wanted >= 1.0f)
            return 1.0f;

        // The largest scale at or below the wanted one whose sizes round back exactly.
        for (int h = (int) std::floor ((float) height * wanted + 0.001f); h > 0; --h)
        {
            const auto scale = (float) h / (float) height;

            if ((float) juce::roundToInt ((float) width * scale) <= (float) area.getWidth()
                && sizeSurvivesRoundTrip (width, scale) && sizeSurvivesRoundTrip (height, scale))
                return scale;
        }

        return wanted;
    }
}

Fit fitWithin (juce::Rectangle<int> userArea, juce::Rectangle<int> stored)
{
    if (userArea.isEmpty() || stored.isEmpty())
        return { 1.0f, stored };

    const auto scale = fittingScale (userArea, stored.getWidth(), stored.getHeight());
    const int w = juce::jmin (userArea.getWidth(), juce::roundToInt ((float) stored.getWidth() * scale));
    const int h = juce::jmin (userArea.getHeight(), juce::roundToInt ((float) stored.getHeight() * scale));
    const int x = juce::jlimit (userArea.getX(), userArea.getRight() - w, stored.getX());
    const int y = juce::jlimit (userArea.getY(), userArea.getBottom() - h, stored.getY());
    return { scale, { x, y, w, h } };
}

}   // namespace ZovAudio::WindowPlacement
