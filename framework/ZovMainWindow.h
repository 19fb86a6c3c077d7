#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_opengl/juce_opengl.h>

#include "UiPersistentCallbacks.h"
#include "UiRuntimeCallbacks.h"

namespace ZovAudio
{

class ZovApp;

/** The application's main window. It opens where the user last left it, keeps the persisted
    "windowPosition" up to date on every move or resize, reports whether it is the active window,
    renders through OpenGL when the user's preference file asks for it, and asks the application
    to quit when it is closed. */
class ZovMainWindow : public juce::DocumentWindow
{
public:
    /** Takes ownership of content; the window is visible and in front when this returns. */
    ZovMainWindow (ZovApp& application, const juce::String& title, juce::Component* content,
                   juce::ValueTree runtimeTree, juce::ValueTree persistedTree, bool openGLDefault,
                   std::pair<int, int> initialSize, juce::ComponentBoundsConstrainer* constrainer);
    ~ZovMainWindow() override;

    void resized() override;
    void moved() override;
    void activeWindowStatusChanged() override;
    void closeButtonPressed() override;

    /** Stops rendering through OpenGL, for good. */
    void releaseOpenGL();

    bool isUsingOpenGL() const                                  { return openGLContext != nullptr; }
    Properties::UiPersistentCallbacks& getPersistentProperties() { return uiPersistentProperties; }
    Properties::UiRuntimeCallbacks& getRuntimeProperties()       { return uiRuntimeProperties; }

private:
    void attachOpenGLIfPreferred();
    juce::Rectangle<int> defaultPosition (std::pair<int, int> size) const;
    void storeBoundsIfShowing();

    ZovApp& app;
    std::unique_ptr<juce::OpenGLContext> openGLContext;
    Properties::UiPersistentCallbacks uiPersistentProperties;
    Properties::UiRuntimeCallbacks uiRuntimeProperties;
    bool openGLDefault;
    juce::ComponentBoundsConstrainer* boundsConstrainer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZovMainWindow)
};

} // namespace ZovAudio
