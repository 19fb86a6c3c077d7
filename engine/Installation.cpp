#include "Installation.h"
#include "../app/AppInstaller.h"

#include <iostream>

namespace ZovAudio
{

InstallerProcess::InstallerProcess (AppInstaller& app)
    : juce::Thread ("ZovInstallerWorker"),
      appInstaller (app)
{
    runtimeProperties.setTree (app.getRuntimeTree());
    appProperties.setTree (app.getPersistedTree());
    manifest.setTree (app.getPersistedTree());
}

InstallerProcess::~InstallerProcess()
{
    signalThreadShouldExit();
    stopThread (2000);
    masterReference.clear();
}

void InstallerProcess::log (const juce::String& message)
{
    juce::WeakReference<InstallerProcess> weakThis (this);

    juce::MessageManager::callAsync ([weakThis, message]
    {
        if (auto* self = weakThis.get())
        {
            self->runtimeProperties.setString (Ids::LastLogMessage, {});
            self->runtimeProperties.setString (Ids::LastLogMessage, message);
            std::cout << message << std::endl;
        }
    });
}

Installation::Installation (AppInstaller& app)
    : InstallerProcess (app)
{
    startThread();
}

void Installation::run()
{
}

} // namespace ZovAudio
