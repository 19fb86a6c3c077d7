#pragma once

#include "../controls/InstallButton.h"
#include "../controls/InstalledObjectsList.h"
#include "Page.h"
#include "../controls/ScrollingLog.h"

namespace Installer
{

/** The last page: "Done!", a check mark and where each object went (with a link that opens its
    folder), or an error mark and the errors, and Close. The
    errors are all kept and scroll, the newest in view; the list ends above Close. Close has the
    focus when the page opens; Return presses it and Esc does the same. */
class ResultPage final : public Page
{
public:
    explicit ResultPage (const PageContext& context);

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Component* getFirstControl() override { return &closeButton; }
    juce::String getAnnouncement() const override { return restartLine.isEmpty() ? getTitle() : getTitle() + " " + restartLine; }
    juce::Button* getDefaultButton() override { return &closeButton; }

    // For tests only: what the page shows.
    bool hasSucceeded() const { return succeeded; }
    /** Said under the check mark when files in use were replaced: "" otherwise. */
    const juce::String& getRestartLine() const { return restartLine; }
    ScrollingLog* getErrorLog() { return errorLog.get(); }
    InstalledObjectsList* getInstalledList() { return installedList.get(); }
    InstallButton& getCloseButton() { return closeButton; }

    /** How the tests reach the page's reading of the errors: defined in tests/UiTestAccess.h. */
    struct TestAccess;

private:
    /** The errors as the worker joined them with ";": "" is none, a trailing ";" an empty last one. */
    static juce::StringArray splitErrors (const juce::String& joined);

    std::unique_ptr<juce::Drawable> resultIcon;
    std::unique_ptr<ScrollingLog> errorLog;
    std::unique_ptr<InstalledObjectsList> installedList;
    bool succeeded = true;
    juce::String restartLine;
    InstallButton closeButton;
    juce::Rectangle<float> doneBounds, iconBounds, restartBounds;
};

}   // namespace Installer
