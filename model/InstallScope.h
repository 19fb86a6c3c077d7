#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace ZovAudio
{

/** For whom a run installs: everyone on the computer (with administrator rights, the machine's
    folders and entry) or the current user alone (no rights, the user's own folders and entry). */
enum class InstallScope
{
    machine,
    user
};

/** "machine" or "user", as the command line, the saved state and the log spell them. */
juce::String textOf (InstallScope scope);
std::optional<InstallScope> installScopeFromText (const juce::String& text);

/** The scopes a build allows ("machine", "user" or "both", as ZOV_INSTALL_SCOPE says). */
struct AllowedScopes
{
    bool machine = true, user = false;

    static AllowedScopes fromBuildOption (const juce::String& option);
    bool allows (InstallScope scope) const { return scope == InstallScope::machine ? machine : user; }
    bool both() const { return machine && user; }
};

/** The scope a run proposes when nobody chose one: the only one the build allows; with both, the
    one the product is installed in (everyone's when it is installed in both), else everyone's
    for an administrator and the current user's for anyone else. */
InstallScope proposedScope (AllowedScopes allowed, bool installedForEveryone, bool installedForUser, bool isAdministrator);

}   // namespace ZovAudio
