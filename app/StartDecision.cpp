#include "StartDecision.h"

namespace ZovAudio
{

StartDecision decideStart (const CommandLineOptions& options, const juce::Array<ManifestObject>& objects,
                           const StartAnswers& machine)
{
    const auto& allowed = machine.allowed;

    // --help and --list need no rights and end the program before any window exists.
    if (options.help || options.list || (options.scope.has_value() && ! allowed.allows (*options.scope)))
        return { RunKind::answer };

    // For everyone or for the current user alone: as asked, else everyone's when the product is
    // installed for everyone or the copy has rights, else the user's (a build that offers both).
    // Only an install for everyone is ever handed over to a copy with rights: that copy installs
    // for everyone, whatever the file says.
    // The installed product is looked for only where it steers the proposal: a build that offers both.
    StartDecision decision;
    decision.scope = options.handOverToken.isNotEmpty() ? InstallScope::machine
                     : options.scope.has_value()        ? *options.scope
                                                        : proposedScope (allowed, allowed.both() && machine.installedForEveryone(), machine.isAdministrator);

    // A headless run for everyone asks for no rights: it is started with them. An extract-only
    // copy needs none, so --headless beside --extract= is a bad argument with or without them.
    if (options.headless && options.extractFolder.isEmpty() && decision.scope == InstallScope::machine && ! machine.isAdministrator)
        decision.kind = RunKind::needsRights;
    // Bad arguments, for a window as for a headless run: nothing is installed (exit code 2).
    else if (options.error.isNotEmpty() || checkAgainstObjects (options, objects, allowed).isNotEmpty())
        decision.kind = RunKind::answer;
    else if (options.extractFolder.isNotEmpty())
        decision.kind = RunKind::extractOnly;
    else if (options.headless)
        decision.kind = RunKind::headlessInstall;

    return decision;
}

}   // namespace ZovAudio
