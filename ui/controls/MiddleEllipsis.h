#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Installer
{

/** `text` as it fits `width` in `font`: whole when it fits, else its start and its end with an
    ellipsis between them, so that a long folder keeps its drive and its last folder in view
    ("C:\Program Files\…\VST3"). */
juce::String shortenInTheMiddle (const juce::String& text, const juce::Font& font, float width);

}   // namespace Installer
