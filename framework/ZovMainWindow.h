#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ZovAudio
{

class ZovApp;

/** The application's main window. */
class ZovMainWindow : public juce::DocumentWindow
{
public:
    ZovMainWindow (ZovApp& application, const juce::String& title, juce::Component* content,
                   juce::ValueTree runtimeTree, juce::ValueTree persistedTree, bool openGLDefault,
                   std::pair<int, int> initialSize, juce::ComponentBoundsConstrainer* constrainer);

    void closeButtonPressed() override;

private:
    ZovApp& application;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZovMainWindow)
};

} // namespace ZovAudio
