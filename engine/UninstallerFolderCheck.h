#pragma once

#include "../model/InstallScope.h"
#include "../platform/Platform.h"

namespace ZovAudio
{

/** Whether a folder may hold the uninstaller: its script and the install record run and are read
    with an administrator's rights, so they must sit where only administrators can write, in a
    folder of the product's own, under a name the command interpreter keeps whole.

    `folder` is the uninstaller object's folder as the manifest or the user writes it (the path
    placeholders allowed). Accepted only below "C:/Program Files" or "C:/Program Files (x86)".
    Refused, with the reason: a folder users can write ("C:/Users/...", the roaming
    application-data placeholder, ProgramData, the Windows folder), a drive root, a folder that
    other products share
    (the plug-in folders "Common Files/VST3", "Common Files/CLAP", "Common Files/Avid/Audio/
    Plug-Ins", and "Program Files", "Common Files", "ProgramData" themselves) and a name holding a
    "%NAME%" pair, which the interpreter would replace on the uninstall command line. Letter case
    and "/" or "\" do not matter. */
juce::Result checkUninstallerFolder (const juce::String& folder);

/** Whether a folder that holds the uninstaller, or one above it below "Program Files", can be
    changed only by administrators: its owner and every account or group that may change it are
    Administrators, SYSTEM, TrustedInstaller, CREATOR OWNER or the account running this copy.
    `folderText` names it in the reason. */
juce::Result checkFolderAccess (const juce::String& folderText, const Platform::FolderAccess& access);

/** For an install for the current user alone: whether a folder (as the system resolves it) may
    hold the uninstaller: a folder of the product's own below the user's local application data
    (`localAppData`, as resolved), not that folder itself nor the folders other products share
    there ("Programs", "Programs\Common" and its "VST3", "CLAP", "VST" folders). */
juce::Result checkUserUninstallerFolder (const juce::String& folder, const juce::String& localAppData);

/** Whether `folder` may hold the uninstaller of an install in `scope`, as written and as the system
    resolves it: checkUninstallerFolder for everyone, checkUserUninstallerFolder (the user's local
    application data as resolved) for the current user alone. A path read back from an entry (an
    earlier uninstaller, the journal it names) is acted on only there: for the current user alone
    the entry is in HKEY_CURRENT_USER, which every program of the user writes. */
bool isUninstallerFolderOf (InstallScope scope, const juce::File& folder, Platform& platform);

struct InstallPlan;

/** Whether the folder `plan` puts its uninstaller in may hold it, as the run checks it before it
    writes anything: for everyone, by checkUninstallerFolder as written, as this system names it
    and as it resolves it, and by checkFolderAccess for it and each folder above it that exists;
    for the current user alone, by checkUserUninstallerFolder. Ok without an uninstaller. */
juce::Result checkUninstallerFolderOf (const InstallPlan& plan, Platform& platform = Platform::get());

/** True for a drive root and for the folders above that other products share. */
bool isSharedFolder (const juce::String& folder);

}   // namespace ZovAudio
