#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Installer
{

/** The installer's four faces (Roboto, compiled into the executable), made once on first use
    with an extra kerning of 0.01 and kept until JUCE shuts down. Callers set the height they need. */
juce::Font getBoldFont();
juce::Font getLightFont();
juce::Font getMediumFont();
juce::Font getRegularFont();

}   // namespace Installer
