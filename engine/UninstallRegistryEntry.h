#pragma once

#include <juce_core/juce_core.h>

namespace ZovAudio
{

/** What the Windows list of installed programs shows for the product, and how it removes it. */
struct UninstallRegistryEntry
{
    juce::String appName;
    juce::String appVersion;
    juce::String appUuid;
    juce::String companyName;
    juce::File installLocation;        // the main application's folder
    juce::File iconFolder;             // where "icon.ico" goes: a folder only this product uses
    juce::StringArray extraPaths;      // what was installed outside installLocation
    juce::File uninstaller;            // the script or program that removes the product
    juce::String webLink;
    const void* iconData = nullptr;    // not owned
    int iconSize = 0;
    juce::int64 installedBytes = 0;    // sum of the installed files, shown as the size
};

/** The key below HKEY_LOCAL_MACHINE (32-bit view) that holds the product's entry. */
juce::String uninstallRegistryKeyFor (const juce::String& appUuid);

/** The command lines that run the uninstaller. A script runs through the command interpreter,
    its path between an inner pair of quotes inside the outer pair that "cmd.exe /C" strips
    ("cmd.exe /D /C ""C:\A & B\Uninstall.bat" --headless""), so that the interpreter reads
    the whole path as data whatever it holds; a program runs as its quoted path. */
juce::String uninstallStringFor (const juce::String& uninstallerPath);
juce::String quietUninstallStringFor (const juce::String& uninstallerPath);

/** Writes the key, its values in order and the icon file "icon.ico" in iconFolder.
    The first failure is passed to onError and ends the operation; what was written before
    it stays. Runs on the calling thread. */
void writeUninstallRegistryEntry (const UninstallRegistryEntry& entry,
                                  std::function<void (const juce::String&)> onError);

} // namespace ZovAudio
