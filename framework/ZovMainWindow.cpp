#include "ZovMainWindow.h"
#include "OpenGLPreference.h"
#include "WindowPlacement.h"
#include "ZovApp.h"

namespace ZovAudio
{

ZovMainWindow::ZovMainWindow (ZovApp& application, const juce::String& title, juce::Component* content,
                              juce::ValueTree runtimeTree, juce::ValueTree persistedTree, bool glDefault,
                              std::pair<int, int> initialSize, juce::ComponentBoundsConstrainer* sizeLimits)
    : juce::DocumentWindow (title, juce::Colour (0xff000000), juce::DocumentWindow::allButtons, true),
      app (application),
      openGLDefault (glDefault),
      boundsConstrainer (sizeLimits)
{
    attachOpenGLIfPreferred();

    // As a dialog: the window itself never holds the keyboard focus. When it is activated the
    // focus returns to the control that had it, or goes to the content's first control.
    setWantsKeyboardFocus (false);

    uiPersistentProperties.setTree (persistedTree, true);
    uiPersistentProperties.getTree().addListener (&uiPersistentProperties);

    // Someone else moving the window through the tree (our own writes never come back here).
    uiPersistentProperties.onWindowPositionChanged = [this] (const juce::Rectangle<int>& position) {
        placeOnDisplay (position);
    };

    auto stored = uiPersistentProperties.getWindowPosition();

    if (! WindowPlacement::isUsable (stored))
        uiPersistentProperties.setWindowPosition (defaultPosition (initialSize));

    uiRuntimeProperties.setTree (runtimeTree, true);
    uiRuntimeProperties.setIsActiveWindow (isActiveWindow());

    setUsingNativeTitleBar (true);
    setContentOwned (content, true);

    // The stored position wins over the size the content asked for, inside today's user area.
    placeOnDisplay (uiPersistentProperties.getWindowPosition());
    uiPersistentProperties.setWindowPosition (storedFromBounds());
    setResizable (true, true);

    setVisible (true);
    toFront (true);
}

ZovMainWindow::~ZovMainWindow()
{
    // The view leaves its tree first (the children stay for the next window); then the
    // OpenGL context lets go of the window before the base class deletes the content.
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
    auto preference = OpenGLPreference::getPreferenceFile (app.getCompanyName(), app.getApplicationName());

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

    // Centred as it will be seen: scaled down first where the full size does not fit.
    const auto seen = WindowPlacement::fitWithin (userArea, { 0, 0, size.first, size.second }).onScreen;
    return WindowPlacement::centredIn (userArea, { seen.getWidth(), seen.getHeight() }).withSize (size.first, size.second);
}

float ZovMainWindow::getDesktopScaleFactor() const
{
    return contentScale * juce::Desktop::getInstance().getGlobalScaleFactor();
}

void ZovMainWindow::placeOnDisplay (juce::Rectangle<int> stored)
{
    // The display the stored place is on (or the nearest), less a frame of the system's own.
    auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForPoint (stored.getCentre());
    auto area = display != nullptr ? display->userArea : juce::Rectangle<int>();

    if (auto* peer = getPeer())
        if (auto frame = peer->getFrameSizeIfPresent())
            area = frame->subtractedFrom (area);

    const auto fit = WindowPlacement::fitWithin (area, stored);
    const bool rescaled = ! juce::approximatelyEqual (fit.scale, contentScale);
    contentScale = fit.scale;

    // The window keeps its own size; the system shows it at the scale, where the fit says.
    setBounds (juce::roundToInt ((float) fit.onScreen.getX() / contentScale),
               juce::roundToInt ((float) fit.onScreen.getY() / contentScale),
               stored.getWidth(), stored.getHeight());

    if (rescaled)
    {
        if (auto* peer = getPeer())
            peer->updateBounds();

        repaint();
    }
}

void ZovMainWindow::parentSizeChanged()
{
    // The displays changed (resolution, scale, a screen gone): stay reachable.
    juce::DocumentWindow::parentSizeChanged();

    if (isOnDesktop() && getWidth() > 0)
        placeOnDisplay (storedFromBounds());
}

juce::Rectangle<int> ZovMainWindow::storedFromBounds() const
{
    // On the desktop where the user sees it; the size the window has for itself.
    return { juce::roundToInt ((float) getX() * contentScale), juce::roundToInt ((float) getY() * contentScale),
             getWidth(), getHeight() };
}

void ZovMainWindow::storeBoundsIfShowing()
{
    // Bounds set while hidden (during construction) are not the user's doing.
    if (getWidth() > 0 && isVisible())
        uiPersistentProperties.setWindowPosition (storedFromBounds());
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
    uiRuntimeProperties.setIsActiveWindow (isActiveWindow());
}

namespace
{
    // The window's focus goes to its content, which knows where to put it.
    struct ToContent final : juce::KeyboardFocusTraverser
    {
        ToContent (juce::Component& w, juce::Component* c) : window (w), content (c) {}

        juce::Component* getDefaultComponent (juce::Component* parent) override
        {
            // Asked about the content itself (which passes the question up), the usual answer.
            if (parent == &window && content != nullptr)
                return content;

            return juce::KeyboardFocusTraverser::getDefaultComponent (parent);
        }

        juce::Component& window;
        juce::Component* content;
    };
}

std::unique_ptr<juce::ComponentTraverser> ZovMainWindow::createKeyboardFocusTraverser()
{
    return std::make_unique<ToContent> (*this, getContentComponent());
}

void ZovMainWindow::closeButtonPressed()
{
    // Nothing is saved here: the application decides what happens to its state when it ends.
    if (auto* running = juce::JUCEApplicationBase::getInstance())
        running->systemRequestedQuit();
}

}   // namespace ZovAudio
