/*
 * Resolves the written folder and the user's own data folders through the system and compares the
 * results as text, so a link leading out of them does not count as inside.
 */
#include "UsersOwnFolders.h"
#include "InstallPlan.h"

namespace ZovAudio
{

bool liesInUsersOwnFolders (const juce::String& folderAsWritten, Platform& platform)
{
    auto text = InstallPlan::folderTextFor (folderAsWritten);

    if (text.isEmpty())
        return false;

    auto resolved = platform.resolvedPathOf (platform.fileForPath (text)).replaceCharacter ('/', '\\');

    if (resolved.isEmpty() || resolved.contains ("\\..\\") || resolved.endsWith ("\\.."))
        return false;

    using Folder = Platform::SpecialFolder;

    for (auto kind : { Folder::localAppData, Folder::roamingAppData, Folder::userProgramFilesCommon })
    {
        auto path = platform.getSpecialFolderPath (kind);

        if (path.isEmpty())
            continue;

        auto own = platform.resolvedPathOf (platform.fileForPath (path)).replaceCharacter ('/', '\\');

        while (own.endsWithChar ('\\'))
            own = own.dropLastCharacters (1);

        // The added separator keeps "...\LocalOther" from matching "...\Local". The length test
        // skips a bare drive ("C:" after the trimming), which everything on it would match.
        if (own.length() > 3 && (resolved.equalsIgnoreCase (own) || resolved.startsWithIgnoreCase (own + "\\")))
            return true;
    }

    return false;
}

}   // namespace ZovAudio
