#include "ZovMainWindow.h"
#include "OpenGLPreference.h"
#include "WindowPlacement.h"
#include "ZovApp.h"

namespace ZovAudio
{

ZovMainWindow::ZovMainWindow (ZovApp& application, const juce::String& title, juce::Component* content,
                              juce::ValueTree runtimeTree, juce::ValueTree persistedTree, bool glDefault,
                              std::pair<int, int> initialSize, juce::ComponentBoundsConstrainer* constrainer)
    : juce::DocumentWindow (title, juce::Colour (0xff000000), juce::DocumentWindow::allButtons, true),
      app (application),
      openGLDefault (glDefault),
      boundsConstrainer (constrainer)
{
    attachOpenGLIfPreferred();

    uiPersistentProperties.setTree (persistedTree, true);
    uiPersistentProperties.setListening (true);
    uiPersistentProperties.getTree().addListener (&uiPersistentProperties);

    // Someone else moving the window through the tree (our own writes never come back here).
    uiPersistentProperties.onWindowPositionChanged = [this] (const juce::Rectangle<int>& position)
    {
        setBounds (position);
    };

    auto stored = uiPersistentProperties.getWindowPosition();

    if (! WindowPlacement::isUsable (stored))
        uiPersistentProperties.setWindowPosition (defaultPosition (initialSize));

    uiRuntimeProperties.setTree (runtimeTree, true);
    uiRuntimeProperties.setListening (true);
    uiRuntimeProperties.getTree().addListener (&uiRuntimeProperties);
    uiRuntimeProperties.setIsActiveWindow (isActiveWindow(), false);

    setUsingNativeTitleBar (true);
    setContentComponent (content, true, true);

    // The stored position wins over the size the content asked for.
    setBounds (uiPersistentProperties.getWindowPosition());
    setResizable (true, true);

    setVisible (true);
    toFront (true);
}

ZovMainWindow::~ZovMainWindow()
{
    // The views leave their trees first (their children stay for the next window); then the
    // OpenGL context lets go of the window before the base class deletes the content.
    uiRuntimeProperties.getTree().removeListener (&uiRuntimeProperties);
    uiPersistentProperties.getTree().removeListener (&uiPersistentProperties);

    releaseOpenGL();
}

void ZovMainWindow::releaseOpenGL()
{
    if (openGLContext != nullptr)
        openGLContext->detach();

    openGLContext.reset();
}

void ZovMainWindow::attachOpenGLIfPreferred()
{
    auto preference = OpenGLPreference::fileFor (app.getCompanyName(), app.getApplicationName());

    if (! OpenGLPreference::readOrCreate (preference, openGLDefault))
        return;

    // A context that cannot start is not reported: the window shows all the same.
    openGLContext = std::make_unique<juce::OpenGLContext>();
    openGLContext->setComponentPaintingEnabled (true);
    openGLContext->attachTo (*this);
}

juce::Rectangle<int> ZovMainWindow::defaultPosition (std::pair<int, int> size) const
{
    auto* main = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    auto userArea = main != nullptr ? main->userArea : juce::Rectangle<int>();
    return WindowPlacement::centredIn (userArea, size);
}

void ZovMainWindow::storeBoundsIfShowing()
{
    // Bounds set while hidden (during construction) are not the user's doing.
    if (getWidth() > 0 && isVisible())
        uiPersistentProperties.setWindowPosition (getScreenBounds());
}

void ZovMainWindow::resized()
{
    if (boundsConstrainer != nullptr)
        boundsConstrainer->checkComponentBounds (this);

    juce::DocumentWindow::resized();
    storeBoundsIfShowing();
}

void ZovMainWindow::moved()
{
    juce::DocumentWindow::moved();
    storeBoundsIfShowing();
}

void ZovMainWindow::activeWindowStatusChanged()
{
    juce::DocumentWindow::activeWindowStatusChanged();
    uiRuntimeProperties.setIsActiveWindow (isActiveWindow(), true);
}

void ZovMainWindow::closeButtonPressed()
{
    // Nothing is saved here: the application decides what happens to its state when it ends.
    if (auto* running = juce::JUCEApplicationBase::getInstance())
        running->systemRequestedQuit();
}

} // namespace ZovAudio
