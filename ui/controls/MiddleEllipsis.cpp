#include "MiddleEllipsis.h"

namespace Installer
{

juce::String shortenInTheMiddle (const juce::String& text, const juce::Font& font, float width)
{
    if (font.getStringWidthFloat (text) <= width)
        return text;

    const juce::String ellipsis (juce::CharPointer_UTF8 ("\xe2\x80\xa6"));
    auto shortened = [&] (int kept) {
        const int head = (kept + 1) / 2;
        return text.substring (0, head) + ellipsis + text.substring (text.length() - (kept - head));
    };

    // The most characters that still fit, found by halving: the width grows with every character.
    int fits = 0, tooMany = text.length();

    while (tooMany - fits > 1)
    {
        const int kept = (fits + tooMany) / 2;

        if (font.getStringWidthFloat (shortened (kept)) <= width)
            fits = kept;
        else
            tooMany = kept;
    }

    return shortened (fits);
}

}   // namespace Installer
