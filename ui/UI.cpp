#include "UI.h"
#include "InstallPage.h"
#include "ResultPage.h"
#include "WelcomePage.h"
#include "../platform/Platform.h"
#include "BinaryData.h"

namespace Installer
{

namespace
{
    // Trace texts: composed where a developer wants them, written nowhere.
    void trace (const juce::String&) {}
}

UI::UI (const PageContext& pageContext, int titleBarHeight)
    : context (pageContext)
{
    appProperties.attachAndListen (context.persistedTree);
    runtimeProperties.attachAndListen (context.runtimeTree);

    juce::WeakReference<UI> weakThis (this);
    runtimeProperties.onChangePage = [weakThis]
    {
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
            if (ZovAudio::Platform::get().isRunningAsAdmin())
            {
                trace ("UI::showPage() - Installation (admin)");
                return std::make_unique<InstallPage> (context);
            }

            // Without rights the installation happens in the elevated copy: stay with the choices.
            trace ("UI::showPage() - Installation (non-admin)");
            return std::make_unique<WelcomePage> (context);

        case AppProperties::Result:
            return std::make_unique<ResultPage> (context);
    }

    return {};
}

void UI::showPage (AppProperties::PageType type)
{
    trace ("UI::showPage(" + juce::String ((int) type) + ")");

    if (currentPage != nullptr && currentPage->getPageType() == type)
        return;

    if (auto page = makePage (type))
        currentPage = std::move (page);   // the old page goes once the new one is complete

    if (currentPage != nullptr)
        addAndMakeVisible (*currentPage);

    resized();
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

} // namespace Installer
