/*
 * Connects a page to the shared trees and draws the common header. The constructor attaches the
 * property views and loads the logo, resized sets the header's rectangles, and paint fills them. A
 * derived page that overrides resized or paint has to call these versions too, or its header is
 * missing.
 */
#include "Page.h"
#include "Colours.h"
#include "Typefaces.h"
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
}

Page::~Page() = default;

void Page::resized()
{
    // Leaves 55 on each side: a width of 500 gives 390 for the text.
    const float textWidth = (float) (getWidth() - 110);
    logoBounds = { 424.0f, 0.0f, 46.0f, 46.0f };
    titleBounds = { 55.0f, 50.0f, textWidth, 37.0f };
    versionBounds = { 55.0f, 100.0f, textWidth, 20.0f };
}

void Page::paint (juce::Graphics& g)
{
    if (logo.isValid() && ! g.getClipBounds().isEmpty())
        g.drawImage (logo, logoBounds, juce::RectanglePlacement::centred);

    g.setColour (Colours::headerText);
    // The font height follows the rectangle, so changing titleBounds resizes the title too.
    g.setFont (getBoldFont().withHeight (titleBounds.getHeight()));
    g.drawText (manifest.getAppName(), titleBounds, juce::Justification::centredLeft, true);

    g.setFont (getLightFont().withHeight (versionBounds.getHeight()));
    g.drawText ("Installer v" + manifest.getAppVersion(), versionBounds, juce::Justification::centredLeft, true);
}

} // namespace Installer
