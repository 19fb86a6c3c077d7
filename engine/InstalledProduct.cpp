#include "InstalledProduct.h"
#include "InstallPlan.h"
#include "../model/InstallFolderCheck.h"
#include "UninstallRegistryEntry.h"
#include "../platform/Platform.h"
#include "../platform/Disk.h"

namespace ZovAudio
{

juce::StringPairArray InstalledProduct::previousFolders() const
{
    juce::StringPairArray folders;

    for (auto& object : record.objects)
        if (object.installedTo.isNotEmpty())
            folders.set (object.name, object.installedTo);

    return folders;
}

juce::String uninstallerPathIn (const juce::String& uninstallString)
{
    // Earlier releases named the interpreter by its bare name; this one by its path.
    const juce::String bareScriptStart ("cmd.exe /D /C \"\"");
    const auto scriptStart = commandInterpreterStart (Platform::get().getSystemProgramsFolder());
    auto text = uninstallString.trim();

    // Windows paths hold no quote: the path runs to the next one.
    for (auto& start : { scriptStart, bareScriptStart })
        if (text.startsWithIgnoreCase (start))
            return text.substring (start.length()).upToFirstOccurrenceOf ("\"", false, false);

    if (text.startsWithChar ('"'))
        return text.substring (1).upToFirstOccurrenceOf ("\"", false, false);

    return {};
}

InstalledProduct findInstalledProduct (const juce::String& appUuid, const juce::String& appName, InstallScope scope)
{
    auto& platform = Platform::get();
    auto hive = hiveFor (scope);
    auto key = entryKeyFor (appUuid, hive).path;
    InstalledProduct installed;
    auto name = platform.getRegistryString (hive, key, "DisplayName").value_or (juce::String());

    if (name != appName && ! name.startsWith (appName + " ("))
        return installed;

    installed.version = platform.getRegistryString (hive, key, "DisplayVersion").value_or (juce::String()).trim();

    if (! installed.isInstalled())
        return installed;

    for (int i = 0;; ++i)
    {
        auto extra = platform.getRegistryString (hive, key, "ExtraPath" + juce::String (i));

        if (! extra.has_value())
            break;

        installed.extraPaths.add (*extra);
    }

    auto uninstallerPath = uninstallerPathIn (platform.getRegistryString (hive, key, "UninstallString").value_or (juce::String()));

    if (uninstallerPath.isEmpty())
        return installed;

    installed.uninstaller = platform.fileForPath (uninstallerPath);
    auto recordFile = installRecordFileFor (installed.uninstaller);

    // A record is a few lines a file: anything far larger is not one of ours.
    if (Disk::isFile (recordFile) && Disk::sizeOf (recordFile) < 64 * 1024 * 1024)
        installed.record = InstallRecord::fromText (Disk::textOf (recordFile));

    return installed;
}

}   // namespace ZovAudio
