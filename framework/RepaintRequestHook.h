#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ZovAudio
{

/** Reports every repaint request of its component and of everything inside it. It sits where
    JUCE keeps a component's cached image, which every request of a window passes through on
    its way to the native window, and draws the component exactly as it is drawn without it.
    The component owns the hook; `onGone` says when the component drops it. */
class RepaintRequestHook : public juce::CachedComponentImage
{
public:
    RepaintRequestHook (juce::Component& owner, std::function<void()> onRequest, std::function<void()> onGone);
    ~RepaintRequestHook() override;

    void paint (juce::Graphics& g) override;
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>& area) override;
    void releaseResources() override {}

private:
    juce::Component& owner;
    std::function<void()> onRequest, onGone;

    JUCE_DECLARE_NON_COPYABLE (RepaintRequestHook)
};

}   // namespace ZovAudio
