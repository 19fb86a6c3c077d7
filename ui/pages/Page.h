#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "../PageContext.h"
#include "../../model/AppProperties.h"
#include "../../model/ManifestProperties.h"
#include "../../model/RuntimeProperties.h"

namespace Installer
{

using ZovAudio::AppProperties;
using ZovAudio::ManifestProperties;
using ZovAudio::RuntimeProperties;

/** The base of the installer's pages: its own views on the shared trees and the header that
    every page shows (logo, product name, installer version). Pages draw no background: the
    root component's shows through.

    A page is a focus container, as a Windows dialog is: Tab and Shift+Tab go round its enabled
    controls in reading order, Return presses its default button, and Esc closes the installer
    where the page can be closed. A screen reader sees the page as a group named by its title,
    with every visible control in it, the disabled ones too, and hears it announced. */
class Page : public juce::Component
{
public:
    ~Page() override;

    AppProperties::PageType getPageType() const { return pageType; }

    void paint (juce::Graphics&) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override;

    /** Gives the keyboard focus to the control a page opens with (when the page is showing). */
    void focusFirstControl();

    /** The control the focus goes to when the page opens; none by default. */
    virtual juce::Component* getFirstControl() { return nullptr; }

    /** The button Return presses when the focused control has no use for it. */
    virtual juce::Button* getDefaultButton() { return nullptr; }

    /** What the page tells a screen reader when it opens, or anew when it changes. */
    virtual juce::String getAnnouncement() const { return getTitle(); }

    /** Says the announcement to a screen reader. */
    void announce();

    std::unique_ptr<juce::ComponentTraverser> createFocusTraverser() override;
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    // For tests only: the last announcement said.
    const juce::String& getLastAnnouncement() const { return lastAnnouncement; }

protected:
    Page (const PageContext& context, AppProperties::PageType type);

    /** The one way a page leaves: it asks for the page `next` (NextPageToShow), from the message
        loop rather than from inside the click, as the page that shows the click is replaced as
        soon as the ask is seen. What an ask for the installation page means is the
        application's to decide (AppInstaller::runInstallationIfReady: the worker, the page of
        files in use or the hand-over to a copy with rights); any other page is shown at once. */
    void askForPage (AppProperties::PageType next) const;

    /** The welcome and result pages close the installer on Esc, as their close button does. */
    bool closesOnEscape() const { return pageType == AppProperties::Welcome || pageType == AppProperties::Result; }

    const AppProperties::PageType pageType;
    PageContext context;
    AppProperties appProperties;
    RuntimeProperties runtimeProperties;
    ManifestProperties manifest { false };   // the manifest as shipped, not the user's copy
    juce::Image logo;
    juce::Rectangle<float> logoBounds, titleBounds, versionBounds;
    bool headerTextsShown = true;   // a page may lend their place to a notice

private:
    juce::String lastAnnouncement;
};

}   // namespace Installer
