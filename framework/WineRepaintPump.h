#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ZovAudio
{

/** Under Wine, JUCE's Windows peers wait for a vertical-blank signal that never comes, so a
    window would freeze after its first paint. This pumps the pending repaints at 60 Hz, and
    only when the process runs under Wine. */
class WineRepaintPump : private juce::Timer
{
public:
    WineRepaintPump();
    static bool isRunningUnderWine();

private:
    void timerCallback() override;
};

} // namespace ZovAudio
