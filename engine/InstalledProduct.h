#pragma once

#include "InstallRecord.h"
#include "../model/InstallScope.h"
#include "../model/ManifestProperties.h"

namespace ZovAudio
{

/** The product as this machine has it: what its entry in the list of installed programs says
    and what the record beside its uninstaller holds. Only administrators can change either, so
    the copy with rights reads them itself rather than take them from anyone. */
struct InstalledProduct
{
    juce::String version;           // DisplayVersion; "" when nothing is installed
    juce::File uninstaller;         // the script or program the entry runs
    InstallRecord record;           // empty when there is none beside the uninstaller
    juce::StringArray extraPaths;   // what the entry names outside the main folder

    bool isInstalled() const { return version.isNotEmpty(); }

    /** The folder each object went to last time ("C:/..."), by object name. */
    juce::StringPairArray previousFolders() const;
};

/** Reads the entry of the product with this uuid and name (and its install record) in the
    scope's list of installed programs. An entry under the uuid that names another product (a
    copied uuid) is not this product's; one whose name carries its scope ("Quorvex Light (all
    users)") is. */
InstalledProduct findInstalledProduct (const juce::String& appUuid, const juce::String& appName,
                                       InstallScope scope = InstallScope::machine);

/** The uninstaller an UninstallString starts, as this installer writes them: the script of
    ""<system folder>\cmd.exe" /D /C ""<script>""" (or of "cmd.exe /D /C ""<script>""", as
    earlier releases wrote it) or the quoted program; "" for anything else. */
juce::String uninstallerPathIn (const juce::String& uninstallString);

}   // namespace ZovAudio
