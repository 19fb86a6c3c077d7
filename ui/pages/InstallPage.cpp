/*
 * Feeds the worker's log messages from the runtime tree into a text box below the waiting overlay.
 */
#include "InstallPage.h"

namespace Installer
{

InstallPage::InstallPage (const PageContext& pageContext)
    : Page (pageContext, AppProperties::Install)
{
    addAndMakeVisible (progressLog);

    // The worker writes "" before every line so that a repeated line still arrives; skip those.
    runtimeProperties.onLastLogMessage = [this] (const juce::String& line) {
        if (line.isNotEmpty())
            progressLog.addLine (line);
    };

    // The callback only hears of later changes, so a message already there when the page is built
    // is fetched here.
    if (auto earlier = runtimeProperties.getLastLogMessage(); earlier.isNotEmpty())
        progressLog.addLine (earlier);

    // Added without being made visible; resized shows it once it has its bounds.
    addChildComponent (waitingOverlay);

    const auto installing = "Installing " + manifest.getAppName();
    setTitle (installing);
    waitingOverlay.setTitle (installing);
    progressLog.setTitle ("Installation log");
    // The log is this page's first control, so it must accept the focus, though a click on it
    // doesn't move the focus.
    progressLog.setWantsKeyboardFocus (true);
    progressLog.setMouseClickGrabsKeyboardFocus (false);
}

void InstallPage::resized()
{
    Page::resized();

    const int w = getWidth();
    progressLog.setBounds (55, 280, w - 110, 329);
    waitingOverlay.setBounds ((int) (0.5f * (float) w) - 45, 175, 91, 91);
    waitingOverlay.show ({}, false);
}

}   // namespace Installer
