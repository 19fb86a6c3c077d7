/*
 * Turns a scope into text and back, and picks the scope to propose from what the build allows,
 * what is installed and the rights of the run.
 */
#include "InstallScope.h"

namespace ZovAudio
{

juce::String textOf (InstallScope scope)
{
    return scope == InstallScope::machine ? "machine" : "user";
}

std::optional<InstallScope> installScopeFromText (const juce::String& text)
{
    if (text == "machine")
        return InstallScope::machine;

    if (text == "user")
        return InstallScope::user;

    return std::nullopt;
}

AllowedScopes AllowedScopes::fromBuildOption (const juce::String& option)
{
    AllowedScopes allowed;
    // Text other than "user" leaves machine allowed, so an empty or unknown option gives machine
    // alone.
    allowed.machine = option != "user";
    allowed.user = option == "user" || option == "both";
    return allowed;
}

InstallScope proposedScope (AllowedScopes allowed, bool installedForEveryone, bool isAdministrator)
{
    if (! allowed.both())
        return allowed.user ? InstallScope::user : InstallScope::machine;

    return installedForEveryone || isAdministrator ? InstallScope::machine : InstallScope::user;
}

}   // namespace ZovAudio
