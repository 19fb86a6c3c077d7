/*
 * Checks how parseArguments and decideStart turn a command line, the scopes a build offers, the
 * user's rights and an installed product into a kind of run and a scope. Arguments go through the
 * real parser first, so a refused argument shows up as an answer run in the decision itself. The
 * installed product is passed in as a function, which lets the first table choose its reply and
 * the second count whether it was asked at all.
 */
#include <gtest/gtest.h>

#include "app/StartDecision.h"

using namespace ZovAudio;

namespace
{
// The one object decideStart can choose from: "Plug.vst3" is the name a --components= argument has
// to match, so "Nope" in the table below names nothing.
ManifestObject plugIn()
{
    ManifestObject o;
    o.objectName = "Plug.vst3";
    o.objectPath = "Plug.vst3";
    o.visible = true;
    o.installationOptional = true;
    o.allowUserPath = true;
    o.defaultSelection = true;
    o.defaultInstallPath = "C:/Program Files/Common Files/VST3";
    return o;
}

// The first flag offers the scope for everyone, the second the user's own scope. Only where both
// are true is there a scope left to decide.
constexpr AllowedScopes machineOnly { true, false }, userOnly { false, true }, both { true, true };
constexpr auto machine = InstallScope::machine, user = InstallScope::user;
enum Installed
{
    notInstalled,
    installedForEveryone
};
// Two enum types rather than two bools: a table row with installed and rights swapped does not
// compile, as neither enum converts to the other.
enum Rights
{
    withoutRights,
    administrator
};
}

// Every kind of run with what decides it: the arguments first, then the scope, then the rights.
TEST (StartDecision, kindAndScopeFollowTheCommandLineAndTheMachine)
{
    // Sixteen times "ab", so 32 characters.
    const juce::String token (juce::String::repeatedString ("ab", 16));

    struct Case
    {
        const char* what;
        juce::StringArray arguments;
        AllowedScopes allowed;
        Installed installed;
        Rights rights;
        RunKind kind;
        InstallScope scope;   // compared only past an answer
    };

    // Neighbouring rows differ in little, to pin down which check comes first. An unknown object
    // is an answer with rights but needsRights without them, so rights are checked before object
    // names. An explicit --scope=user wins over a product installed for everyone. A window for
    // everyone opens without rights; only the headless install is stopped for them. The hand-over
    // row gets the machine scope on the same input that gives a plain start the user's.
    const Case cases[] = {
        { "nothing: the window, for everyone", {}, machineOnly, notInstalled, withoutRights, RunKind::window, machine },
        { "--help answers", { "--help" }, machineOnly, notInstalled, withoutRights, RunKind::answer, machine },
        { "--list answers", { "--list" }, both, installedForEveryone, administrator, RunKind::answer, machine },
        { "a bad argument is refused", { "--nonsense" }, machineOnly, notInstalled, administrator, RunKind::answer, machine },
        { "--help with a bad argument: refused", { "--help", "--nonsense" }, machineOnly, notInstalled, withoutRights, RunKind::answer, machine },
        { "a scope the build does not offer", { "--headless", "--scope=user" }, machineOnly, notInstalled, administrator, RunKind::answer, machine },
        { "an unknown object, with rights", { "--headless", "--components=Nope" }, machineOnly, notInstalled, administrator, RunKind::answer, machine },
        { "an unknown object without rights: the rights are missing first", { "--headless", "--components=Nope" }, machineOnly, notInstalled, withoutRights, RunKind::needsRights, machine },
        { "headless for everyone without rights", { "--headless" }, machineOnly, notInstalled, withoutRights, RunKind::needsRights, machine },
        { "headless for everyone with rights", { "--headless" }, machineOnly, notInstalled, administrator, RunKind::headlessInstall, machine },
        { "headless for the user needs no rights", { "--headless", "--scope=user" }, both, installedForEveryone, withoutRights, RunKind::headlessInstall, user },
        { "headless in a user-only build", { "--headless" }, userOnly, notInstalled, withoutRights, RunKind::headlessInstall, user },
        { "extract needs no rights", { "--extract=C:/copy" }, machineOnly, notInstalled, withoutRights, RunKind::extractOnly, machine },
        { "extract beside --headless is refused", { "--extract=C:/copy", "--headless" }, machineOnly, notInstalled, withoutRights, RunKind::answer, machine },
        { "both offered, nothing installed, no rights: the user's", {}, both, notInstalled, withoutRights, RunKind::window, user },
        { "both offered, installed for everyone: everyone's", {}, both, installedForEveryone, withoutRights, RunKind::window, machine },
        { "both offered, administrator: everyone's", {}, both, notInstalled, administrator, RunKind::window, machine },
        { "--scope= without --headless is refused", { "--scope=user" }, both, installedForEveryone, administrator, RunKind::answer, machine },
        { "a hand-over is for everyone", { "--handover=" + token }, both, notInstalled, withoutRights, RunKind::window, machine },
    };

    for (const auto& c : cases)
    {
        const auto options = parseArguments (c.arguments);
        // The start conditions are the offered scopes, whether the user has rights, and the
        // question whether the product is installed for everyone. The lambda captures the row by
        // reference and is called, if at all, while the row is still alive.
        const auto decision = decideStart (options, { plugIn() }, { c.allowed, c.rights == administrator, [&] { return c.installed == installedForEveryone; } });

        EXPECT_EQ (decision.kind, c.kind) << c.what;

        // In an answer row the scope column is filler, since such a run installs nothing.
        if (c.kind != RunKind::answer)
            EXPECT_EQ (decision.scope, c.scope) << c.what;
    }
}

// A run that only answers, or that chose its scope, looks for no installed product.
TEST (StartDecision, asksForTheInstalledProductOnlyWhereItSteersTheScope)
{
    struct Case
    {
        juce::StringArray arguments;
        AllowedScopes allowed;
        bool asked;
    };

    // The counterpart of the last row is any row with a single offered scope: there the reply
    // could change nothing, so the question must not be put.
    const Case cases[] = {
        { { "--help" }, both, false },
        { { "--list" }, both, false },
        { { "--headless", "--scope=machine" }, both, false },
        { {}, machineOnly, false },
        { {}, userOnly, false },
        { {}, both, true },
    };

    for (const auto& c : cases)
    {
        int asked = 0;
        // Rights are granted in every row. The last row therefore also shows that an
        // administrator's start still looks for the product, although the table above gives
        // everyone's scope to an administrator with nothing installed.
        decideStart (parseArguments (c.arguments), { plugIn() }, { c.allowed, true, [&] { ++asked; return false; } });
        // Only whether it was asked counts; a second call would pass too.
        EXPECT_EQ (asked > 0, c.asked) << c.arguments.joinIntoString (" ");
    }
}
