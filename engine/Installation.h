#pragma once

#include <juce_core/juce_core.h>

#include "../model/AppProperties.h"
#include "../model/ManifestProperties.h"
#include "../model/RuntimeProperties.h"

namespace ZovAudio
{

class AppInstaller;

/** The worker thread "ZovInstallerWorker": installs the manifest copy of the persisted tree.
    Creating it starts the thread; destroying it stops the thread. */
struct InstallerProcess : public juce::Thread
{
    explicit InstallerProcess (AppInstaller& app);
    ~InstallerProcess() override;

    /** Posts a log line to the message thread (any thread may call it). */
    void log (const juce::String& message);

    AppInstaller& appInstaller;
    RuntimeProperties runtimeProperties;
    AppProperties appProperties;
    ManifestProperties manifest { false };
    juce::StringArray errors;

    JUCE_DECLARE_WEAK_REFERENCEABLE (InstallerProcess)
};

class Installation : public InstallerProcess
{
public:
    explicit Installation (AppInstaller& app);
    void run() override;
};

} // namespace ZovAudio
