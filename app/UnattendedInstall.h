#pragma once

#include "CommandLine.h"
#include "../engine/InstallPlan.h"
#include "../engine/InstallationOutcome.h"
#include "../model/ManifestProperties.h"

namespace ZovAudio
{

/** The parts of an unattended run that come from its command line. */
namespace UnattendedInstall
{
    /** Exit code of a run that does not install: its arguments were bad. */
    constexpr int badArguments = 2;

    /** The exit codes of a headless run that got as far as installing (see the table in docs/unattended-installs.md). */
    constexpr int installed = 0, newerVersionInstalled = 3, filesInUse = 5, notEnoughSpace = 6, installedWithErrors = 9,
                  restartCompletesIt = 3010, anotherInstallationRunning = 1618;

    int exitCodeFor (InstallationOutcome::Kind outcome);

    /** Answers --help and --list and refuses bad arguments: prints what the user needs and
        returns the exit code (0, or badArguments). Returns -1 when the run goes on: there is
        nothing to answer and nothing wrong. */
    int answerOrRefuse (const CommandLineOptions& options, const juce::Array<ManifestObject>& objects,
                        const juce::String& programName, AllowedScopes allowed = {});

    /** Leaves out the optional objects that --components does not name and moves the objects
        that --dir names, in the run's own manifest copy; an object whose folder may be chosen and
        that --dir does not name goes where it went last time (`previousFolders`, by name). */
    void applyChoices (const CommandLineOptions& options, juce::ValueTree manifestCopy,
                       const juce::StringPairArray& previousFolders = {});

    /** Why the folder --dir gives the uninstaller's object of `plan` (the choices applied)
        cannot hold the uninstaller, by the rule the run checks it with (checkUninstallerFolderOf),
        or "" when --dir names no folder for it or the folder may hold it: a bad argument, as a
        folder the install folder rule refuses is. */
    juce::String refusedUninstallerFolder (const CommandLineOptions& options, const InstallPlan& plan);

    /** The sink that writes every log line to the --log file too (created or emptied now), an
        empty function without --log, or the problem in `error` when the file cannot be written or
        is one that the run of `plan` writes itself. */
    std::function<void (const juce::String&)> openLog (const CommandLineOptions& options, const InstallPlan& plan,
                                                       juce::String& error);
}

}   // namespace ZovAudio
