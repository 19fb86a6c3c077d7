#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ZovAudio
{

/** Under Wine, JUCE's Windows peers wait for a vertical-blank signal that never comes, so a
    window would freeze after its first paint. Under Wine this hands the pending repaints of
    every window to the system, at most 60 times a second and only after something asked for a
    repaint: while nothing changes, the pump does not run at all. Windows are watched from the
    first pump on; new ones are found at every pump, when a watched window goes away and when
    the keyboard focus moves. */
class WineRepaintPump : private juce::Timer,
                        private juce::FocusChangeListener
{
public:
    /** Pumps when the process runs under Wine, and does nothing elsewhere. */
    WineRepaintPump();

    /** Pumps wherever it runs when `active`. */
    explicit WineRepaintPump (bool active);

    ~WineRepaintPump() override;

    static bool isRunningUnderWine();

    // For tests only:
    /** A pump is waiting to run. */
    bool isPumpDue() const { return isTimerRunning(); }

    /** How many pumps have run. */
    int getNumPumps() const { return numPumps; }

    /** How the tests have a component watched before the first pump: defined in
        tests/FrameworkTestAccess.h. */
    struct TestAccess;

private:
    /** Repaint requests of `component` and its children start a pump, unless the component
        keeps a cached image of its own (an OpenGL context does, and paints by itself). */
    void watch (juce::Component& component);

    void requestPump();
    void timerCallback() override;
    void globalFocusChanged (juce::Component*) override;

    bool active = false;
    int numPumps = 0;

    JUCE_DECLARE_WEAK_REFERENCEABLE (WineRepaintPump)
    JUCE_DECLARE_NON_COPYABLE (WineRepaintPump)
};

}   // namespace ZovAudio
