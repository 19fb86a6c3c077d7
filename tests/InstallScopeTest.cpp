/*
 * Runs the proposal of an install scope through a table, then checks which scopes a build option
 * allows and how a scope is turned into text and back.
 */
#include <gtest/gtest.h>

#include "model/InstallScope.h"

using namespace ZovAudio;

// What a run proposes when nobody chose: the build's only scope, else where the product is
// installed, else as the user's rights suggest.
TEST (InstallScope, TheProposalFollowsTheBuildTheInstalledProductAndTheRights)
{
    struct Case
    {
        const char* build;
        // The first two say for whom the product is already installed, the third what rights the
        // user has.
        bool forEveryone, forUser, administrator;
        InstallScope proposed;
    };
    using S = InstallScope;
    // The last row has both installations and no administrator rights: the one for everyone still
    // wins. In the third, a build for the user alone overrides both the installed product and the
    // rights.
    const Case cases[] = {
        { "machine", false, false, false, S::machine },
        { "machine", false, true, false, S::machine },
        { "user", true, false, true, S::user },
        { "both", false, false, true, S::machine },
        { "both", false, false, false, S::user },
        { "both", true, false, false, S::machine },
        { "both", false, true, true, S::user },
        { "both", true, true, false, S::machine },
    };

    for (auto& c : cases)
        EXPECT_EQ (proposedScope (AllowedScopes::fromBuildOption (c.build), c.forEveryone, c.forUser, c.administrator), c.proposed)
            << c.build << " " << c.forEveryone << c.forUser << c.administrator;

    EXPECT_FALSE (AllowedScopes::fromBuildOption ("machine").allows (S::user));
    EXPECT_FALSE (AllowedScopes::fromBuildOption ("user").allows (S::machine));
    EXPECT_TRUE (AllowedScopes::fromBuildOption ("both").both());
    // An unknown word gives no scope rather than a default, so the caller can tell it from a real
    // choice.
    EXPECT_EQ (installScopeFromText ("everyone"), std::nullopt);
    EXPECT_EQ (installScopeFromText (textOf (S::user)), S::user);
}
