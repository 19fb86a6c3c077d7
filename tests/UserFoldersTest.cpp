#include <gtest/gtest.h>

#include "model/UserFolders.h"

using namespace ZovAudio;

// One mapping from the folder an object goes to for everyone to the current user's own, shared
// with the configure step's check (tools/user_folder.py runs the same table).
TEST (UserFolders, OneTableForTheUsersOwnFolders)
{
    auto cases = juce::JSON::parse (juce::File (ZOV_SOURCE_DIR).getChildFile ("tests/user_folder_cases.json"));
    ASSERT_TRUE (cases.isArray());
    ASSERT_GE (cases.size(), 15);

    for (auto& c : *cases.getArray())
    {
        const auto what = c[0].toString();
        auto mapped = userFolderFor (c[1].toString());
        EXPECT_EQ (mapped.has_value(), ! c[2].isVoid()) << what;

        if (mapped.has_value() && ! c[2].isVoid())
            EXPECT_EQ (*mapped, c[2].toString()) << what;
    }
}
