#include "UninstallRegistryEntry.h"
#include "RunFiles.h"
#include "../platform/Platform.h"

namespace ZovAudio
{

juce::String uninstallRegistryKeyFor (const juce::String& appUuid)
{
    return "SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{" + appUuid + "}";
}

EntryKey entryKeyFor (const juce::String& appUuid, Platform::Hive hive)
{
    // The current user's software has no 32-bit view of its own.
    return { hive, hive == Platform::Hive::machine ? uninstallRegistryKeyFor (appUuid)
                                                   : "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{" + appUuid + "}" };
}

namespace
{
    bool isScript (const juce::String& path) { return path.endsWithIgnoreCase (".bat") || path.endsWithIgnoreCase (".cmd"); }

    // The interpreter by its full path: whoever starts the entry (Apps & Features, winget, a
    // deployment tool, with rights) would look for a bare "cmd.exe" in its own current folder
    // first. /D: no AutoRun commands of the user's own run along with an administrator's uninstall.
    juce::String commandLineFor (const juce::String& uninstallerPath, const juce::String& arguments)
    {
        if (isScript (uninstallerPath))
        {
            auto system = Platform::get().getSystemProgramsFolder();

            if (system.isEmpty())
                return {};

            return commandInterpreterStart (system) + uninstallerPath + "\"" + arguments + "\"";
        }

        // Quoted: Windows reads an unquoted path with spaces as a program at the first space.
        return "\"" + uninstallerPath + "\"" + arguments;
    }
}

juce::String commandInterpreterStart (const juce::String& systemProgramsFolder)
{
    return "\"" + systemProgramsFolder.trimCharactersAtEnd ("\\") + "\\cmd.exe\" /D /C \"\"";
}

juce::String uninstallStringFor (const juce::String& uninstallerPath)
{
    return commandLineFor (uninstallerPath, {});
}

juce::String quietUninstallStringFor (const juce::String& uninstallerPath)
{
    return commandLineFor (uninstallerPath, " --headless");
}

namespace
{
    // Windows reads EstimatedSize in KiB; a started KiB counts whole.
    juce::uint32 kibibytesOf (juce::int64 bytes)
    {
        auto kib = (juce::jmax ((juce::int64) 0, bytes) + 1023) / 1024;
        return (juce::uint32) juce::jmin (kib, (juce::int64) 0xffffffff);
    }

    // What Windows shows as the version columns: the leading number of the first two parts of
    // AppVersion ("2.0.1" gives 2 and 0; a missing or non-numeric part gives 0).
    juce::uint32 versionPart (const juce::String& version, int index)
    {
        auto parts = juce::StringArray::fromTokens (version, ".", {});
        return (juce::uint32) juce::jmax (0, parts[index].trim().getIntValue());
    }

    // Failures of the icon file are not reported: the entry works without it. An earlier
    // installation left its icon read-only; replacing it goes through the checked calls.
    void writeIconFile (const juce::File& icon, const void* data, int size)
    {
        RunFiles::remove (icon);

        if (RunFiles::replace (icon, juce::MemoryBlock (data, data != nullptr && size > 0 ? (size_t) size : 0)))
            Platform::get().setHiddenAndReadOnly (icon);
    }
}

void writeUninstallRegistryEntry (const UninstallRegistryEntry& entry,
                                  std::function<void (const juce::String&)> onError)
{
    auto& platform = Platform::get();
    auto key = entryKeyFor (entry.appUuid, entry.hive).path;
    auto hive = entry.hive;

    auto fail = [&onError] (const juce::String& message) {
        if (onError)
            onError (message);
    };

    if (! platform.createRegistryKey (hive, key))
        return fail ("Error creating uninstall registry entry");

    struct Value
    {
        juce::String name, errorName, data;
    };
    std::vector<Value> values {
        { "DisplayName", "DisplayName", entry.displayName.isNotEmpty() ? entry.displayName : entry.appName },
        { "DisplayVersion", "DisplayVersion", entry.appVersion },
        { "HelpLink", "HelpLink", entry.webLink },
        { "InstallLocation", "InstallLocation", platform.nativePathOf (entry.installLocation) },
    };

    for (int i = 0; i < entry.extraPaths.size(); ++i)
        values.push_back ({ "ExtraPath" + juce::String (i), "ExtraPath", entry.extraPaths[i] });

    values.push_back ({ "Publisher", "Publisher", entry.companyName });

    for (auto& value : values)
        if (! platform.setRegistryString (hive, key, value.name, value.data))
            return fail ("Error creating Registry " + value.errorName + " key");

    // An earlier installation may have listed more: those beyond this one's go.
    for (int i = entry.extraPaths.size(); platform.getRegistryString (hive, key, "ExtraPath" + juce::String (i)).has_value(); ++i)
        if (! platform.deleteRegistryValue (hive, key, "ExtraPath" + juce::String (i)))
            return fail ("Error removing Registry ExtraPath key");

    if (! platform.setRegistryDword (hive, key, "EstimatedSize", kibibytesOf (entry.installedBytes)))
        return fail ("Error creating Registry EstimatedSize key");

    auto uninstallerPath = platform.nativePathOf (entry.uninstaller);

    const Value tail[] {
        { "UninstallString", "UninstallString", uninstallStringFor (uninstallerPath) },
        { "QuietUninstallString", "QuietUninstallString", quietUninstallStringFor (uninstallerPath) },
        { "URLInfoAbout", "URLInfoAbout", entry.webLink },
        { "URLUpdateInfo", "URLUpdateInfo", entry.webLink },
    };

    for (auto& value : tail)
        if (((value.name == "UninstallString" || value.name == "QuietUninstallString") && value.data.isEmpty())
            || ! platform.setRegistryString (hive, key, value.name, value.data))
            return fail ("Error creating Registry " + value.errorName + " key");

    auto icon = (entry.iconFolder == juce::File() ? entry.installLocation : entry.iconFolder).getChildFile ("icon.ico");
    writeIconFile (icon, entry.iconData, entry.iconSize);

    if (! platform.setRegistryString (hive, key, "DisplayIcon", platform.nativePathOf (icon)))
        return fail ("Error creating Registry DisplayIcon key");

    // The entry removes the product as a whole: no Modify or Repair buttons in the list.
    struct Dword
    {
        const char* name;
        juce::uint32 data;
    };
    const Dword flags[] { { "NoModify", 1 }, { "NoRepair", 1 } };

    for (auto& value : flags)
        if (! platform.setRegistryDword (hive, key, value.name, value.data))
            return fail (juce::String ("Error creating Registry ") + value.name + " key");

    auto installDate = juce::Time::getCurrentTime().formatted ("%Y%m%d");

    if (! platform.setRegistryString (hive, key, "InstallDate", installDate))
        return fail ("Error creating Registry InstallDate key");

    const Dword version[] { { "VersionMajor", versionPart (entry.appVersion, 0) },
                            { "VersionMinor", versionPart (entry.appVersion, 1) } };

    for (auto& value : version)
        if (! platform.setRegistryDword (hive, key, value.name, value.data))
            return fail (juce::String ("Error creating Registry ") + value.name + " key");
}

}   // namespace ZovAudio
