#include "InstallerIdentity.h"
#include "InstallerIdentityValues.h"

namespace ZovAudio::InstallerIdentity
{

juce::String getInstallerName() { return juce::String (juce::CharPointer_UTF8 (ZOV_INSTALLER_NAME_TEXT)); }
juce::String getCompanyName() { return juce::String (juce::CharPointer_UTF8 (ZOV_COMPANY_NAME_TEXT)); }
juce::String getInstallScopes() { return ZOV_INSTALL_SCOPE_TEXT; }

}   // namespace ZovAudio::InstallerIdentity
