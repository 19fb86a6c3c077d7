#include "ZovMainWindow.h"
#include "ZovApp.h"

namespace ZovAudio
{

ZovMainWindow::ZovMainWindow (ZovApp& app, const juce::String& title, juce::Component* content,
                              juce::ValueTree, juce::ValueTree, bool,
                              std::pair<int, int> initialSize, juce::ComponentBoundsConstrainer* constrainer)
    : juce::DocumentWindow (title, juce::Colours::black, juce::DocumentWindow::closeButton),
      application (app)
{
    setUsingNativeTitleBar (true);
    setContentOwned (content, false);
    setConstrainer (constrainer);
    centreWithSize (initialSize.first, initialSize.second);
}

void ZovMainWindow::closeButtonPressed()
{
    application.systemRequestedQuit();
}

} // namespace ZovAudio
