#pragma once

#include "../controls/LogText.h"
#include "Page.h"
#include "../../framework/WaitingOverlay.h"

namespace Installer
{

/** Shown while the worker installs: the turning rings (for a screen reader, a progress
    indicator "Installing <product>") and the worker's log lines as they come. */
class InstallPage final : public Page
{
public:
    explicit InstallPage (const PageContext& context);

    void resized() override;

    juce::Component* getFirstControl() override { return &progressLog; }

    // For tests only: the log and the rings.
    const LogText& getProgressLog() const { return progressLog; }
    const ZovAudio::WaitingOverlay& getWaitingOverlay() const { return waitingOverlay; }

private:
    LogText progressLog;
    ZovAudio::WaitingOverlay waitingOverlay;
};

}   // namespace Installer
