#include "UI.h"
#include "pages/FilesInUsePage.h"
#include "pages/InstallPage.h"
#include "pages/ResultPage.h"
#include "pages/WelcomePage.h"
#include "BinaryData.h"

namespace Installer
{

UI::UI (const PageContext& pageContext, int titleBarHeight)
    : context (pageContext)
{
    appProperties.attachAndListen (context.persistedTree);
    runtimeProperties.attachAndListen (context.runtimeTree);

    juce::WeakReference<UI> weakThis (this);
    runtimeProperties.onChangePage = [weakThis] {
        if (auto* self = weakThis.get())
            self->showPage (self->appProperties.getNextPage());
    };

    showPage (appProperties.getNextPage());

    background = juce::ImageCache::getFromMemory (BinaryData::BackgroundGradient_png, BinaryData::BackgroundGradient_pngSize);
    setBounds (getX(), getY(), background.getWidth(), background.getHeight() - titleBarHeight);
}

UI::~UI()
{
    masterReference.clear();
    currentPage.reset();
}

std::unique_ptr<Page> UI::makePage (AppProperties::PageType type) const
{
    switch (type)
    {
        case AppProperties::Welcome:
            return std::make_unique<WelcomePage> (context);

        case AppProperties::Install:
            if (runtimeProperties.getAdminPermissions())
                return std::make_unique<InstallPage> (context);

            // Without rights the installation happens in the elevated copy: stay with the choices.
            return std::make_unique<WelcomePage> (context);

        case AppProperties::Result:
            return std::make_unique<ResultPage> (context);

        case AppProperties::FilesInUse:
            return std::make_unique<FilesInUsePage> (context);
    }

    return {};
}

void UI::showPage (AppProperties::PageType type)
{
    if (currentPage != nullptr && currentPage->getPageType() == type)
        return;

    if (auto page = makePage (type))
    {
        currentPage = std::move (page);   // the old page goes once the new one is complete
        pageGreeted = false;
    }

    if (currentPage != nullptr)
        addAndMakeVisible (*currentPage);

    resized();
    greetPageWhenShowing();
}

void UI::greetPageWhenShowing()
{
    if (currentPage == nullptr || pageGreeted || ! isShowing())
        return;

    pageGreeted = true;
    currentPage->focusFirstControl();
    currentPage->announce();
}

void UI::focusOfChildComponentChanged (FocusChangeType)
{
    // The window handed its focus on: the page has arrived on screen.
    if (hasKeyboardFocus (true))
        greetPageWhenShowing();
}

namespace
{
    // Whatever asks this component for the focus reaches the page, which knows its first control.
    struct ToCurrentPage final : juce::KeyboardFocusTraverser
    {
        explicit ToCurrentPage (juce::Component* pageShown) : page (pageShown) {}
        juce::Component* getDefaultComponent (juce::Component*) override { return page; }
        juce::Component* page;
    };
}

std::unique_ptr<juce::ComponentTraverser> UI::createKeyboardFocusTraverser()
{
    return std::make_unique<ToCurrentPage> (currentPage.get());
}

void UI::paint (juce::Graphics& g)
{
    // The image is 30 rows taller than this component: its top lies under the title bar.
    if (background.isValid() && ! g.getClipBounds().isEmpty())
        g.drawImage (background, getLocalBounds().toFloat(),
                     juce::RectanglePlacement::fillDestination | juce::RectanglePlacement::yBottom);
}

void UI::resized()
{
    if (currentPage != nullptr)
        currentPage->setBounds (getLocalBounds());
}

}   // namespace Installer
