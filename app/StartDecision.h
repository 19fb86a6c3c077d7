#pragma once

#include "CommandLine.h"

#include <functional>

namespace ZovAudio
{

/** The kinds of run a start can be, each ending its own way. */
enum class RunKind
{
    answer,            // --help or --list, or arguments refused: UnattendedInstall::answerOrRefuse prints and gives the exit code
    needsRights,       // a headless install for everyone started without rights: exit code 1, nothing asked for
    extractOnly,       // --extract=: a copy of the files, no installation (app/ExtractOnly)
    headlessInstall,   // --headless: the installation of the command line's choices, no window
    window             // the welcome page
};

/** What the machine answers at a start. Asked only when the start needs it: a run that only
    answers looks for no installed product. */
struct StartAnswers
{
    AllowedScopes allowed;                        // the scopes this build offers
    bool isAdministrator = false;                 // the run has administrator rights
    std::function<bool()> installedForEveryone;   // the product is installed for everyone (asked only when the build allows that scope)
};

/** The kind of a run, and the scope it installs in (meaningful past an answer). */
struct StartDecision
{
    RunKind kind = RunKind::window;
    InstallScope scope = InstallScope::machine;
};

/** Decides what a start does from its command line, the manifest's objects (which the arguments
    must name rightly) and the machine's answers, in this order: an answer or a refused scope
    first; then the scope (a hand-over is always for everyone; else as asked; else proposedScope);
    then a headless install for everyone without rights; then any other bad argument; then
    --extract=, --headless, and the window. */
StartDecision decideStart (const CommandLineOptions& options, const juce::Array<ManifestObject>& objects,
                           const StartAnswers& machine);

}   // namespace ZovAudio
