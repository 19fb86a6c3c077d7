#include "InstallationLock.h"

namespace ZovAudio
{

juce::Array<juce::File> InstallationLock::filesFor (const InstallPlan& plan, Platform& platform)
{
    auto name = "ZovInstallation_" + plan.appUuid.retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-")
                + ".lock";
    juce::Array<juce::File> files;

    if (plan.scope == InstallScope::machine || platform.isRunningAsAdmin())
        files.add (platform.fileForPath ("C:/Program Files").getChildFile (name));

    if (plan.scope == InstallScope::user)
        files.add (platform.fileForPath (platform.getSpecialFolderPath (Platform::SpecialFolder::localAppData)).getChildFile (name));

    return files;
}

bool InstallationLock::hold (RunState& run, std::vector<std::unique_ptr<Platform::HeldLock>>& held)
{
    for (auto& file : filesFor (run.plan, run.platform))
    {
        auto attempt = run.platform.holdLockFile (file);

        if (attempt.answer == Platform::LockAnswer::held)
        {
            held.push_back (std::move (attempt.lock));
            continue;
        }

        if (attempt.answer == Platform::LockAnswer::unusable)
        {
            run.log ("Not locked: " + run.platform.nativePathOf (file)
                     + " is no plain file that this run can hold, and stays as it is; another installation of "
                     + run.plan.appName + " at the same time would not be noticed.");
            continue;
        }

        const auto busy = "Another installation of " + run.plan.appName
                          + " is running. Wait until it has finished, then run the installer again.";
        run.outcome.kind = InstallationOutcome::Kind::anotherInstallationRunning;
        run.log (busy);
        run.addError (busy);
        held.clear();
        return false;
    }

    return true;
}

}   // namespace ZovAudio
