#pragma once

#include "../platform/Platform.h"

namespace ZovAudio
{

/** What the Windows list of installed programs shows for the product, and how it removes it. */
struct UninstallRegistryEntry
{
    juce::String appName;
    juce::String displayName;   // as the list shows it; appName when empty
    juce::String appVersion;
    juce::String appUuid;
    Platform::Hive hive = Platform::Hive::machine;   // whose list of installed programs
    juce::String companyName;
    juce::File installLocation;     // the main application's folder
    juce::File iconFolder;          // where "icon.ico" goes: a folder only this product uses
    juce::StringArray extraPaths;   // what was installed outside installLocation
    juce::File uninstaller;         // the script or program that removes the product
    juce::String webLink;
    const void* iconData = nullptr;   // not owned
    int iconSize = 0;
    juce::int64 installedBytes = 0;   // sum of the installed files, shown as the size
};

/** The key below HKEY_LOCAL_MACHINE (32-bit view) that holds the product's entry. */
juce::String uninstallRegistryKeyFor (const juce::String& appUuid);

/** The product's key in the list of installed programs: in the machine's hive for everyone, in
    the current user's for the user alone. */
struct EntryKey
{
    Platform::Hive hive = Platform::Hive::machine;
    juce::String path;   // empty: the product has no entry

    bool isEmpty() const { return path.isEmpty(); }
};

EntryKey entryKeyFor (const juce::String& appUuid, Platform::Hive hive);

/** The command lines that run the uninstaller. A script runs through the command interpreter,
    named by its full path in the system's folder, its path between an inner pair of quotes
    inside the outer pair that "cmd.exe /C" strips
    ("C:\Windows\system32\cmd.exe" /D /C ""C:\A & B\Uninstall.bat" --headless""), so that the
    interpreter reads the whole path as data whatever it holds; a program runs as its quoted
    path. "" when the system names no folder of its programs. */
juce::String uninstallStringFor (const juce::String& uninstallerPath);
juce::String quietUninstallStringFor (const juce::String& uninstallerPath);

/** How such a command line starts a script: the interpreter in `systemProgramsFolder`, up to the
    quote that opens the script's path. */
juce::String commandInterpreterStart (const juce::String& systemProgramsFolder);

/** Writes the key, its values in order and the icon file "icon.ico" in iconFolder.
    The first failure is passed to onError and ends the operation; what was written before
    it stays. Runs on the calling thread. */
void writeUninstallRegistryEntry (const UninstallRegistryEntry& entry,
                                  std::function<void (const juce::String&)> onError);

}   // namespace ZovAudio
