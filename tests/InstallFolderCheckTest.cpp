#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "model/InstallFolderCheck.h"

using namespace ZovAudio;

// One rule for an install folder wherever it comes from: the manifest at configure time (the
// same table runs through tools/check_manifest.py), the welcome page, the copy with rights and
// the command line.
TEST (InstallFolderCheck, OneTableForEveryPlaceAFolderComesFrom)
{
    auto cases = juce::JSON::parse (juce::File (ZOV_SOURCE_DIR).getChildFile ("tests/install_folder_cases.json"));
    ASSERT_TRUE (cases.isArray());
    ASSERT_GE (cases.size(), 20);

    for (auto& c : *cases.getArray())
    {
        const auto what = c[0].toString();
        const auto folder = c[1].toString();
        const bool accepted = c[2];

        auto checked = checkInstallFolder (folder);
        EXPECT_EQ (checked.wasOk(), accepted) << what << ": " << checked.getErrorMessage();
        EXPECT_FALSE (checked.getErrorMessage().containsAnyOf ("\r\n")) << what;

        auto options = parseArguments ({ "--headless", "--dir:Plug.vst3=" + folder });
        EXPECT_EQ (options.error.isEmpty(), accepted) << what << ": " << options.error;
    }
}
