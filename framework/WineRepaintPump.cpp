#include "WineRepaintPump.h"

namespace ZovAudio
{

bool WineRepaintPump::isRunningUnderWine()
{
   #if JUCE_WINDOWS
    juce::DynamicLibrary ntdll ("ntdll.dll");
    return ntdll.getFunction ("wine_get_version") != nullptr;
   #else
    return false;
   #endif
}

WineRepaintPump::WineRepaintPump()
{
    if (isRunningUnderWine())
        startTimerHz (60);
}

void WineRepaintPump::timerCallback()
{
    for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
        juce::ComponentPeer::getPeer (i)->performAnyPendingRepaintsNow();
}

} // namespace ZovAudio
