#include "InstalledProduct.h"
#include "InstallPlan.h"
#include "../model/InstallFolderCheck.h"
#include "UninstallRegistryEntry.h"
#include "UninstallerFolderCheck.h"
#include "UsersOwnFolders.h"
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

    // For the current user alone the entry is in HKEY_CURRENT_USER, which every program of the
    // user writes: an uninstaller anywhere but in a folder the scope's uninstaller may have is
    // not the product's, nor what lies beside it.
    auto uninstaller = platform.fileForPath (uninstallerPath);

    if (scope == InstallScope::user && ! isUninstallerFolderOf (scope, uninstaller.getParentDirectory(), platform))
        return installed;

    installed.uninstaller = uninstaller;
    auto recordFile = installRecordFileFor (installed.uninstaller);

    // A record is a few lines a file: anything far larger is not one of ours.
    if (Disk::isFile (recordFile) && Disk::sizeOf (recordFile) < 64 * 1024 * 1024)
        installed.record = InstallRecord::fromText (Disk::textOf (recordFile));

    // With administrator rights, a user's record names no folder beyond the user's own: neither
    // where the run goes by default, nor where the record's lines may be acted on.
    if (scope == InstallScope::user && platform.isRunningAsAdmin())
        for (auto& object : installed.record.objects)
            if (object.installedTo.isNotEmpty() && ! liesInUsersOwnFolders (object.installedTo, platform))
                object.installedTo.clear();

    return installed;
}

}   // namespace ZovAudio
