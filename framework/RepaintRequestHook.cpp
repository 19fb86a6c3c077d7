#include "RepaintRequestHook.h"

namespace ZovAudio
{

RepaintRequestHook::RepaintRequestHook (juce::Component& c, std::function<void()> request, std::function<void()> gone)
    : owner (c), onRequest (std::move (request)), onGone (std::move (gone))
{
}

RepaintRequestHook::~RepaintRequestHook()
{
    if (onGone != nullptr)
        onGone();
}

void RepaintRequestHook::paint (juce::Graphics& g)
{
    // What the component does when it has no cached image: nothing is cached here.
    owner.paintEntireComponent (g, false);
}

bool RepaintRequestHook::invalidateAll()
{
    if (onRequest != nullptr)
        onRequest();

    return true;   // the request goes on to the native window
}

bool RepaintRequestHook::invalidate (const juce::Rectangle<int>&)
{
    return invalidateAll();
}

}   // namespace ZovAudio
