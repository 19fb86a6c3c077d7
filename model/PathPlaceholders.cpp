/*
 * Swaps a placeholder at the start of an install path for the folder the platform layer reports,
 * changing the caller's string in place.
 */
#include "PathPlaceholders.h"
#include "../platform/Platform.h"

namespace ZovAudio
{

namespace
{
    void replaceWhenLeading (juce::String& path, const char* placeholder, Platform::SpecialFolder folder)
    {
        // The match is case-sensitive, and a placeholder further along the path does not count.
        if (! path.startsWith (placeholder))
            return;

        auto folderPath = Platform::get().getSpecialFolderPath (folder);
        auto replacement = folderPath.isEmpty() ? juce::String()
                                                : juce::File (folderPath).getFullPathName().replaceCharacter ('\\', '/');
        path = path.replace (placeholder, replacement);
    }
}

void resolvePathPlaceholders (juce::String& path)
{
    // No placeholder is the beginning of another, so at most one of them matches the path as
    // given.
    replaceWhenLeading (path, userAppDataPlaceholder, Platform::SpecialFolder::roamingAppData);
    replaceWhenLeading (path, commonAppDataPlaceholder, Platform::SpecialFolder::commonAppData);
    replaceWhenLeading (path, localAppDataPlaceholder, Platform::SpecialFolder::localAppData);
    replaceWhenLeading (path, userProgramFilesCommonPlaceholder, Platform::SpecialFolder::userProgramFilesCommon);
}

}   // namespace ZovAudio
