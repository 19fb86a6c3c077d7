#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Installer
{

/** The installer's four faces (Roboto, compiled into the executable), each made once on first
    use with an extra kerning of 0.01. Callers copy the font and set the height they need. */
const juce::Font& getBoldFont();
const juce::Font& getLightFont();
const juce::Font& getMediumFont();
const juce::Font& getRegularFont();

} // namespace Installer
