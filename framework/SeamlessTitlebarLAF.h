#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ZovAudio
{

/** Look-and-feel of a window whose title bar is the top strip of its background image. */
class SeamlessTitlebarLAF : public juce::LookAndFeel_V4
{
public:
    juce::Image backgroundImage;
    int titleBarHeight = 30;
    std::pair<std::unique_ptr<juce::Drawable>, std::unique_ptr<juce::Drawable>> closeButtonIcons;
};

} // namespace ZovAudio
