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

        if (! line.startsWith ("#") && fields.size() == 3)
            cases.push_back ({ fields[0], fields[1] == "yes", fields[2] });
    }

    return cases;
}
}

TEST (UninstallerFolderCheck, OnlyAFolderOfTheProductsOwnThatUsersCannotChangeIsAccepted)
{
    auto cases = sharedCases();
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
