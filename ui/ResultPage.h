#pragma once

#include "InstallButton.h"
#include "LogText.h"
#include "Page.h"

namespace Installer
{

/** The last page: "Done!" and a check mark, or an error mark and the errors, and Close. */
class ResultPage final : public Page
{
public:
    explicit ResultPage (const PageContext& context);

    /** The errors as the worker joined them with ";": "" is none, a trailing ";" an empty last one. */
    static juce::StringArray splitErrors (const juce::String& joined);

    void paint (juce::Graphics&) override;
    void resized() override;

    bool hasSucceeded() const              { return succeeded; }
    const LogText* getErrorLog() const     { return errorLog.get(); }
    InstallButton& getCloseButton()        { return closeButton; }

private:
    std::unique_ptr<juce::Drawable> resultIcon;
    std::unique_ptr<LogText> errorLog;
    bool succeeded = true;
    InstallButton closeButton;
    juce::Rectangle<float> doneBounds, iconBounds;
};

} // namespace Installer
