#include <gtest/gtest.h>

#include "app/InstallerIdentity.h"
#include "model/ManifestProperties.h"

using namespace ZovAudio;

// Without the name options the build names the installer after the manifest it carries.
TEST (InstallerIdentity, FollowsTheManifestsNames)
{
    ManifestProperties manifest (true);
    EXPECT_EQ (InstallerIdentity::getInstallerName(), manifest.getAppName() + " Installer");
    EXPECT_EQ (InstallerIdentity::getCompanyName(), manifest.getCompanyName());
}
