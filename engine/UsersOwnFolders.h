#pragma once

#include "../platform/Platform.h"

namespace ZovAudio
{

/** Whether a folder (as a manifest or a record writes it, the path placeholders allowed) lies, as
    the system resolves it, in one of the folders that are the current user's own: the local and
    the roaming application data, and the user's own Common Files. A run for the current user
    alone that holds administrator rights acts on a folder that HKEY_CURRENT_USER data names (the
    record an entry there points to) only there: any program of the user writes those values, and
    the rights are not the user's. */
bool liesInUsersOwnFolders (const juce::String& folderAsWritten, Platform& platform);

}   // namespace ZovAudio
