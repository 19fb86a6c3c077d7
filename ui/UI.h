#pragma once

#include "pages/Page.h"

namespace Installer
{

/** The main window's content: the background artwork and exactly one page. A page asks for
    another (Page::askForPage), the application decides (AppInstaller::runInstallationIfReady,
    app/OutcomePages), and a toggle of ChangePage shows the page NextPageToShow names: this
    component reacts. */
class UI final : public juce::Component
{
public:
    UI (const PageContext& context, int titleBarHeight);
    ~UI() override;

    /** Makes the page of this type the current one; the same type keeps the same page object,
        and an unknown value keeps whatever is shown. */
    void showPage (AppProperties::PageType type);

    void paint (juce::Graphics&) override;
    void resized() override;
    void focusOfChildComponentChanged (FocusChangeType) override;

    /** The keyboard focus that comes to the window goes to the page's first control. */
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;

    // For tests only: the page shown now.
    Page* getCurrentPage() const { return currentPage.get(); }

private:
    /** Once the page is on screen: focus to its first control, and a screen reader hears of it. */
    void greetPageWhenShowing();

    std::unique_ptr<Page> makePage (AppProperties::PageType type) const;

    PageContext context;
    juce::Image background;
    AppProperties appProperties;
    RuntimeProperties runtimeProperties;
    std::unique_ptr<Page> currentPage;
    bool pageGreeted = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE (UI)
};

}   // namespace Installer
