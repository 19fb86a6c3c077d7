#include <gtest/gtest.h>

#include "model/InstallScope.h"

using namespace ZovAudio;

// What a run proposes when nobody chose: the build's only scope, else everyone's where the product
// is installed for everyone or the run has rights, else the user's. An installation for the user
// alone (whose entry any program of the user can forge) steers no administrator's run.
TEST (InstallScope, TheProposalFollowsTheBuildTheInstallationForEveryoneAndTheRights)
{
    struct Case
    {
        const char* build;
        bool forEveryone, administrator;
        InstallScope proposed;
    };
    using S = InstallScope;
    const Case cases[] = {
        { "machine", false, false, S::machine },
        { "user", true, true, S::user },
        { "both", false, true, S::machine },
        { "both", false, false, S::user },
        { "both", true, false, S::machine },
        { "both", true, true, S::machine },
    };

    for (auto& c : cases)
        EXPECT_EQ (proposedScope (AllowedScopes::fromBuildOption (c.build), c.forEveryone, c.administrator), c.proposed)
            << c.build << " " << c.forEveryone << c.administrator;

    EXPECT_FALSE (AllowedScopes::fromBuildOption ("machine").allows (S::user));
    EXPECT_FALSE (AllowedScopes::fromBuildOption ("user").allows (S::machine));
    EXPECT_TRUE (AllowedScopes::fromBuildOption ("both").both());
    EXPECT_EQ (installScopeFromText ("everyone"), std::nullopt);
    EXPECT_EQ (installScopeFromText (textOf (S::user)), S::user);
}
