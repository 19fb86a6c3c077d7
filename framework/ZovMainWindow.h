#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_opengl/juce_opengl.h>

#include "UiPersistentCallbacks.h"
#include "UiRuntimeProperties.h"

namespace ZovAudio
{

class ZovApp;

/** The application's main window. It opens where the user last left it (inside the display's
    user area, scaled down where it would not fit), keeps the persisted "windowPosition" (the
    top-left on the desktop, the window's own size) up to date on every move or resize, reports whether it is the active window,
    renders through OpenGL when the user's preference file asks for it, and asks the application
    to quit when it is closed. */
class ZovMainWindow : public juce::DocumentWindow
{
public:
    /** Takes ownership of content; the window is visible and in front when this returns. */
    ZovMainWindow (ZovApp& application, const juce::String& title, juce::Component* content,
                   juce::ValueTree runtimeTree, juce::ValueTree persistedTree, bool openGLDefault,
                   std::pair<int, int> initialSize, juce::ComponentBoundsConstrainer* sizeLimits);
    ~ZovMainWindow() override;

    void resized() override;
    void moved() override;
    void activeWindowStatusChanged() override;
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;
    void closeButtonPressed() override;
    void parentSizeChanged() override;

    /** The whole window, title bar included, is drawn at this scale (times the desktop's):
        1 where it fits its display's user area, less where it would not. */
    float getDesktopScaleFactor() const override;

    /** Puts the window where a stored position says, scaled down and moved inside the user area
        of the display it is on as far as needed. */
    void placeOnDisplay (juce::Rectangle<int> stored);

    /** Stops rendering through OpenGL, for good. */
    void releaseOpenGL();

    // For tests only: the scale the window is drawn at, and whether OpenGL renders it.
    float getContentScale() const { return contentScale; }
    bool isUsingOpenGL() const { return openGLContext != nullptr; }

private:
    void attachOpenGLIfPreferred();
    juce::Rectangle<int> defaultPosition (std::pair<int, int> size) const;
    void storeBoundsIfShowing();
    juce::Rectangle<int> storedFromBounds() const;

    ZovApp& app;
    std::unique_ptr<juce::OpenGLContext> openGLContext;
    Properties::UiPersistentCallbacks uiPersistentProperties;
    Properties::UiRuntimeProperties uiRuntimeProperties;
    bool openGLDefault;
    juce::ComponentBoundsConstrainer* boundsConstrainer;
    float contentScale = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZovMainWindow)
};

}   // namespace ZovAudio
