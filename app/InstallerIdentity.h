#pragma once

#include <juce_core/juce_core.h>

namespace ZovAudio
{

/** The names the installer goes by, fixed when it is built: the manifest's AppName followed by
    " Installer" and its CompanyName, unless the maker's build options name it otherwise. They
    name the window and the folders of the installer's own files. */
namespace InstallerIdentity
{
    juce::String getInstallerName();
    juce::String getCompanyName();

    /** For whom the installer installs, as the maker built it: "machine", "user" or "both". */
    juce::String getInstallScopes();
}

}   // namespace ZovAudio
