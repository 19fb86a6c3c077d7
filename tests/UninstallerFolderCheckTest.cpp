/*
 * Tests three checks on a folder: one judges its path, one tells whether the path is a shared
 * place, and one judges who owns it and who may change it. The path cases come from a table file
 * under the source folder, read by sharedCases, while the other two tests keep their tables next
 * to the loop that walks them. Refusals are compared by how the message begins, which ties a
 * reason to the folder it is about.
 */
#include <gtest/gtest.h>

#include "engine/UninstallerFolderCheck.h"

using namespace ZovAudio;

namespace
{
struct FolderCase
{
    juce::String folder;
    bool accepted;
    juce::String what;
};

// The table the configure step's check is tested with too.
std::vector<FolderCase> sharedCases()
{
    std::vector<FolderCase> cases;
    auto table = juce::File (ZOV_SOURCE_DIR).getChildFile ("tests/fixtures/uninstaller-folders.tsv");

    for (auto& line : juce::StringArray::fromLines (table.loadFileAsString()))
    {
        auto fields = juce::StringArray::fromTokens (line, "\t", {});

        // A case needs exactly three tab-separated fields, so blank lines and rows with a stray
        // tab drop out here without a message. Any word but yes in the second field means refused.
        if (! line.startsWith ("#") && fields.size() == 3)
            cases.push_back ({ fields[0], fields[1] == "yes", fields[2] });
    }

    return cases;
}
}

TEST (UninstallerFolderCheck, OnlyAFolderOfTheProductsOwnThatUsersCannotChangeIsAccepted)
{
    auto cases = sharedCases();
    // A table that cannot be read gives an empty list, and the loop below would then pass without
    // testing anything.
    ASSERT_GE (cases.size(), 15u);

    for (auto& c : cases)
    {
        auto result = checkUninstallerFolder (c.folder);
        EXPECT_EQ (result.wasOk(), c.accepted) << c.what << ": " << c.folder << " " << result.getErrorMessage();

        if (result.failed())
            EXPECT_TRUE (result.getErrorMessage().startsWith ("\"" + c.folder + "\"")) << c.what;
    }
}

TEST (UninstallerFolderCheck, SharedFoldersAreThoseOfOtherProductsAndDriveRoots)
{
    struct Case
    {
        const char* folder;
        bool shared;
    };
    // Case, slash direction and a trailing slash must not matter, as the second row shows. A
    // folder inside a shared one is not shared itself.
    const Case cases[] = {
        { "C:\\Program Files\\Common Files\\VST3", true },
        { "c:/program files/common files/avid/audio/plug-ins/", true },
        { "D:\\", true },
        { "C:\\Program Files\\Common Files\\VST3\\Quorvex Light", false },
        { "C:\\Program Files\\Zov Audio\\Quorvex Light", false },
    };

    for (auto& c : cases)
        EXPECT_EQ (isSharedFolder (c.folder), c.shared) << c.folder;
}

TEST (UninstallerFolderCheck, OnlyAFolderAdministratorsAloneCanChangeIsAccepted)
{
    const juce::String admins ("S-1-5-32-544"), system ("S-1-5-18"), creatorOwner ("S-1-3-0"),
        trustedInstaller ("S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464"), me ("S-1-5-21-1-2-3-1001"),
        someone ("S-1-5-21-1-2-3-1002");

    struct Case
    {
        const char* what;
        Platform::FolderAccess access;
        const char* refusal;   // what the reason says, empty when accepted
    };
    // Access is given as owner, accounts that may change the folder, running account. In the last
    // row owner and running account are both unknown and so equal, which must not pass as owned by
    // the running account.
    const Case cases[] = {
        { "as Program Files gives it", { trustedInstaller, { trustedInstaller, system, admins, creatorOwner }, me }, "" },
        { "made by this copy", { admins, { admins, system }, me }, "" },
        { "owned by the account running this copy", { me, { me, admins }, me }, "" },
        { "Users may add files", { admins, { admins, "S-1-5-32-545" }, me }, "can be changed by Users" },
        { "Everyone may change it", { admins, { "S-1-1-0" }, me }, "can be changed by Everyone" },
        { "Authenticated Users may change it", { admins, { "S-1-5-11" }, me }, "can be changed by Authenticated Users" },
        { "another account may change it", { admins, { someone }, me }, "can be changed by S-1-5-21-1-2-3-1002" },
        { "another account owns it", { someone, { admins }, me }, "belongs to S-1-5-21-1-2-3-1002" },
        { "no owner the system names", { "", { admins }, me }, "belongs to an account the system does not name" },
        { "the running account unknown", { "", { "" }, "" }, "belongs to an account the system does not name" },
    };

    for (auto& c : cases)
    {
        auto result = checkFolderAccess ("C:\\Program Files\\Zov Audio", c.access);
        EXPECT_EQ (result.wasOk(), juce::String (c.refusal).isEmpty()) << c.what;

        if (result.failed())
            EXPECT_TRUE (result.getErrorMessage().startsWith ("\"C:\\Program Files\\Zov Audio\" " + juce::String (c.refusal)))
                << c.what << ": " << result.getErrorMessage();
    }
}
