#pragma once

// What of the pages and controls only the tests call: each class declares a
// TestAccess of its own, and here it is defined.
#include "ui/controls/ClickableLicenseDisclaimer.h"
#include "ui/controls/LogText.h"
#include "ui/pages/ResultPage.h"
#include "ui/pages/WelcomeLayout.h"
#include "ui/pages/WelcomePage.h"

namespace Installer
{

struct WelcomePage::TestAccess
{
    static juce::File licenceFile (const WelcomePage& page) { return page.licenceFile(); }
    static void openLicence (WelcomePage& page) { page.openLicence(); }
    static void startInstallation (WelcomePage& page) { page.startInstallation(); }

    /** As a folder chooser would set it. */
    static void setInstallPath (WelcomePage& page, int index, const juce::String& folder) { page.setInstallPath (index, folder); }
};

struct ResultPage::TestAccess
{
    static juce::StringArray splitErrors (const juce::String& joined) { return ResultPage::splitErrors (joined); }
};

struct LogText::TestAccess
{
    static int advanceAfter (const juce::String& line, const juce::Font& font, int boxWidth) { return LogText::advanceAfter (line, font, boxWidth); }
    static juce::Font lineFont() { return LogText::lineFont(); }
};

struct WelcomeLayout::TestAccess
{
    static int usualRowStep (int numObjects, bool hasOpenGLBox) { return WelcomeLayout::usualRowStep (numObjects, hasOpenGLBox); }
};

struct ClickableLicenseDisclaimer::TestAccess
{
    static const char* linkWords() { return ClickableLicenseDisclaimer::linkWords; }
    static juce::Array<juce::Line<float>> getLinkUnderlines (const ClickableLicenseDisclaimer& sentence) { return sentence.getLinkUnderlines(); }
};

}   // namespace Installer
