/*
 * Gives the pages their shared header, keyboard handling, screen-reader role and way to ask for
 * another page. The constructor connects the page to the persisted, runtime and manifest trees;
 * derived pages then override the virtual hooks for the first control, default button and
 * announcement, which the code here calls when needed. Derived pages that override resized, paint
 * or keyPressed call the versions here for the common part.
 */
#include "Page.h"
#include "../Colours.h"
#include "../controls/FocusRing.h"
#include "PageFocus.h"
#include "../Typefaces.h"
#include "BinaryData.h"

namespace Installer
{

Page::Page (const PageContext& pageContext, AppProperties::PageType type)
    : pageType (type),
      context (pageContext)
{
    appProperties.attachAndListen (context.persistedTree);
    runtimeProperties.attachAndListen (context.runtimeTree);

    {
        const juce::ScopedLock sl (ZovAudio::getManifestLock());
        manifest.setTree (context.manifestTree);
    }

    logo = juce::ImageCache::getFromMemory (BinaryData::Installer_Icon_1024_png, BinaryData::Installer_Icon_1024_pngSize);

    // Keeps Tab within the page, in the order given by its own keyboard traverser.
    setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
}

void Page::focusFirstControl()
{
    if (auto traverser = createKeyboardFocusTraverser())
        if (auto* first = traverser->getDefaultComponent (this); canTakeFocus (first))
            first->grabKeyboardFocus();
}

void Page::announce()
{
    // Asks for the text anew each time, so a page whose content changed can simply call this
    // again.
    lastAnnouncement = getAnnouncement();
    juce::AccessibilityHandler::postAnnouncement (lastAnnouncement, juce::AccessibilityHandler::AnnouncementPriority::high);
}

bool Page::keyPressed (const juce::KeyPress& key)
{
    if (key.isKeyCode (juce::KeyPress::escapeKey) && closesOnEscape())
    {
        // As the close button of the window: the application decides what ends with it.
        if (auto* app = juce::JUCEApplicationBase::getInstance())
            app->systemRequestedQuit();

        return true;
    }

    if (isReturn (key))
    {
        // A disabled or hidden default button leaves Return unhandled, and the key goes on to the
        // parent.
        if (auto* button = getDefaultButton(); button != nullptr && button->isEnabled() && button->isShowing())
        {
            button->triggerClick();
            return true;
        }
    }

    return false;
}

std::unique_ptr<juce::ComponentTraverser> Page::createFocusTraverser()
{
    return std::make_unique<ReadingOrderTraverser>();
}

std::unique_ptr<juce::ComponentTraverser> Page::createKeyboardFocusTraverser()
{
    // The first control is looked up when the traverser needs it, through the virtual getter of
    // the derived page.
    return std::make_unique<PageKeyboardTraverser> ([this] { return getFirstControl(); });
}

std::unique_ptr<juce::AccessibilityHandler> Page::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::group);
}

Page::~Page() = default;

void Page::askForPage (AppProperties::PageType next) const
{
    // Captures the trees and not the page, which may be gone when the message loop runs this. The
    // copied trees still refer to the same shared data.
    juce::MessageManager::callAsync ([persisted = context.persistedTree, runtime = context.runtimeTree, next] {
        AppProperties request;
        request.setTree (persisted);
        // Set before the toggle below, so that whoever reacts to the toggle finds the new page
        // already named.
        request.setNextPage (next);

        // An ask for the installation page stops at the line above: the application decides what
        // to show, so no page change is triggered here.
        if (next != AppProperties::Install)
        {
            RuntimeProperties show;
            show.setTree (runtime);
            show.toggleChangePage();
        }
    });
}

void Page::resized()
{
    // Leaves 55 pixels on each side. The heights of the title and version boxes also serve as
    // their font heights in paint, so changing 37 or 20 changes the text size.
    const float textWidth = (float) (getWidth() - 110);
    logoBounds = { 424.0f, 0.0f, 46.0f, 46.0f };
    titleBounds = { 55.0f, 50.0f, textWidth, 37.0f };
    versionBounds = { 55.0f, 100.0f, textWidth, 20.0f };
}

void Page::paint (juce::Graphics& g)
{
    if (logo.isValid() && ! g.getClipBounds().isEmpty())
        g.drawImage (logo, logoBounds, juce::RectanglePlacement::centred);

    // Hides only the two texts; the logo above is drawn regardless.
    if (! headerTextsShown)
        return;

    g.setColour (Colours::headerText);
    g.setFont (getBoldFont().withHeight (titleBounds.getHeight()));
    g.drawText (manifest.getAppName(), titleBounds, juce::Justification::centredLeft, true);

    g.setFont (getLightFont().withHeight (versionBounds.getHeight()));
    g.drawText ("Installer v" + manifest.getAppVersion(), versionBounds, juce::Justification::centredLeft, true);
}

}   // namespace Installer
