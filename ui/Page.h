#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "PageContext.h"
#include "../model/AppProperties.h"
#include "../model/ManifestProperties.h"
#include "../model/RuntimeProperties.h"

namespace Installer
{

using ZovAudio::AppProperties;
using ZovAudio::ManifestProperties;
using ZovAudio::RuntimeProperties;

/** The base of the installer's pages: its own views on the shared trees and the header that
    every page shows (logo, product name, installer version). Pages draw no background: the
    root component's shows through. */
class Page : public juce::Component
{
public:
    ~Page() override;

    AppProperties::PageType getPageType() const   { return pageType; }

    void paint (juce::Graphics&) override;
    void resized() override;

protected:
    Page (const PageContext& context, AppProperties::PageType type);

    const AppProperties::PageType pageType;
    PageContext context;
    AppProperties appProperties;
    RuntimeProperties runtimeProperties;
    ManifestProperties manifest { false };   // the manifest as shipped, not the user's copy
    juce::Image logo;
    juce::Rectangle<float> logoBounds, titleBounds, versionBounds;
};

} // namespace Installer
