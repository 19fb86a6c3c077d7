#include "UnattendedInstall.h"

#include "../engine/InstalledProduct.h"
#include "../engine/UninstallerFolderCheck.h"
#include "../model/InstallFolderCheck.h"
#include "../model/UserChoices.h"
#include "../platform/Platform.h"

#include <iostream>

namespace ZovAudio::UnattendedInstall
{

int answerOrRefuse (const CommandLineOptions& options, const juce::Array<ManifestObject>& objects,
                    const juce::String& programName, AllowedScopes allowed)
{
    auto problem = options.error.isNotEmpty() ? options.error : checkAgainstObjects (options, objects, allowed);

    if (problem.isNotEmpty())
    {
        std::cerr << "Nothing was installed: " << problem << ".\n\n"
                  << usageText (programName) << std::flush;
        return badArguments;
    }

    if (options.help)
    {
        std::cout << usageText (programName) << std::flush;
        return 0;
    }

    if (options.list)
    {
        std::cout << objectListText (objects, Platform::get().nativeMachine(), allowed.user) << std::flush;
        return 0;
    }

    return -1;
}

int exitCodeFor (InstallationOutcome::Kind outcome)
{
    using Kind = InstallationOutcome::Kind;

    switch (outcome)
    {
        case Kind::succeeded: return installed;
        case Kind::downgradeRefused: return newerVersionInstalled;
        case Kind::filesInUse: return filesInUse;
        case Kind::notEnoughSpace: return notEnoughSpace;
        case Kind::restartNeeded: return restartCompletesIt;
        case Kind::anotherInstallationRunning: return anotherInstallationRunning;
        case Kind::failed:
        case Kind::stopped: break;
    }

    return installedWithErrors;
}

void applyChoices (const CommandLineOptions& options, juce::ValueTree manifestCopy, const juce::StringPairArray& previousFolders)
{
    // Held from reading the objects to writing the choices, so that no other holder of this lock
    // sees them half applied.
    const juce::ScopedLock sl (getManifestLock());

    ManifestProperties copy (false);
    // A ValueTree is a handle to shared data: although it is passed by value, the choices reach
    // the caller's tree.
    copy.setTree (manifestCopy);
    juce::Array<ObjectChoice> choices;

    // --components leaves out the choosable objects it does not name; --dir: decides a folder,
    // else the one chosen last time is proposed again.
    for (auto& object : copy.getObjects())
    {
        // Without --components every object stays ticked. With it, a choosable object that is not
        // named is unticked, while one that cannot be chosen stays ticked even when it is not
        // named.
        const bool ticked = ! options.hasComponents || ! isChoosable (object) || options.components.contains (object.objectName);
        const auto folder = options.folders.containsKey (object.objectName) ? options.folders[object.objectName]
                                                                            : folderToPropose (object, previousFolders);
        choices.add ({ object, ticked, folder });
    }

    // The argument types select the overload that takes a list of choices, so this is no
    // recursion.
    applyChoices (copy, choices);
}

juce::String refusedUninstallerFolder (const CommandLineOptions& options, const InstallPlan& plan)
{
    if (plan.uninstallerObject.isEmpty() || ! options.folders.containsKey (plan.uninstallerObject))
        return {};

    auto check = checkUninstallerFolderOf (plan);
    return check.wasOk() ? juce::String()
                         : "the uninstaller's folder " + check.getErrorMessage() + ": give --dir:" + plan.uninstallerObject
                               + "= another folder";
}

std::function<void (const juce::String&)> openLog (const CommandLineOptions& options, const InstallPlan& plan,
                                                   juce::String& error)
{
    if (options.logFile.isEmpty())
        return {};

    auto& platform = Platform::get();
    auto file = juce::File::getCurrentWorkingDirectory().getChildFile (options.logFile);
    auto resolved = platform.resolvedPathOf (file);

    // As the system resolves it too: another spelling (a short name, a link) is the same file.
    if (plan.writesItself (file) || (resolved.isNotEmpty() && plan.writesItself (platform.fileForPath (resolved))))
    {
        error = "the log file " + platform.nativePathOf (file) + " is one the installation writes itself: choose another";
        return {};
    }
    auto stream = std::make_shared<juce::FileOutputStream> (file);

    if (! stream->openedOk() || ! stream->setPosition (0) || ! stream->truncate().wasOk())
    {
        error = "the log file " + file.getFullPathName() + " cannot be written";
        return {};
    }

    // Flushed line by line: a headless run ends the process right after its last line.
    return [stream] (const juce::String& line) {
        stream->writeText (line + "\n", false, false, nullptr);
        stream->flush();
    };
}

}   // namespace ZovAudio::UnattendedInstall
