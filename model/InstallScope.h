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

/** The scope a run proposes when nobody chose one: the only one the build allows; with both,
    everyone's when the product is installed for everyone or the run has administrator rights,
    else the current user's. An installation for the current user alone steers nothing: its entry
    is in HKEY_CURRENT_USER, which every program of the user writes, and an administrator's run
    that followed it would act with rights on what that entry names. */
InstallScope proposedScope (AllowedScopes allowed, bool installedForEveryone, bool isAdministrator);

}   // namespace ZovAudio
