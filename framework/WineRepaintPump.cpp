#include "WineRepaintPump.h"
#include "RepaintRequestHook.h"
#include "../platform/Platform.h"

namespace ZovAudio
{

namespace
{
    constexpr int pumpDelayMs = 1000 / 60;   // requests within one frame share one pump
}

bool WineRepaintPump::isRunningUnderWine()
{
    return Platform::get().isRunningUnderWine();
}

WineRepaintPump::WineRepaintPump()
    : WineRepaintPump (isRunningUnderWine())
{
}

WineRepaintPump::WineRepaintPump (bool shouldPump)
    : active (shouldPump)
{
    if (! active)
        return;

    juce::Desktop::getInstance().addFocusChangeListener (this);
    requestPump();   // the first pump finds the windows that exist by then
}

WineRepaintPump::~WineRepaintPump()
{
    if (! active)
        return;

    juce::Desktop::getInstance().removeFocusChangeListener (this);

    // The hooks outlive the pump in their components; they only draw from now on.
    masterReference.clear();
}

void WineRepaintPump::watch (juce::Component& component)
{
    if (! active || component.getCachedComponentImage() != nullptr)
        return;

    juce::WeakReference<WineRepaintPump> pump (this);
    auto ask = [pump] {
        if (auto* p = pump.get())
            p->requestPump();
    };

    // Gone means the window closed or something else took its place: look again.
    component.setCachedComponentImage (new RepaintRequestHook (component, ask, ask));
}

void WineRepaintPump::requestPump()
{
    if (! isTimerRunning())
        startTimer (pumpDelayMs);
}

void WineRepaintPump::globalFocusChanged (juce::Component*)
{
    requestPump();
}

void WineRepaintPump::timerCallback()
{
    stopTimer();
    ++numPumps;

    for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
        watch (juce::ComponentPeer::getPeer (i)->getComponent());

    // Painting may close a window: count again every time.
    for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
        juce::ComponentPeer::getPeer (i)->performAnyPendingRepaintsNow();
}

}   // namespace ZovAudio
