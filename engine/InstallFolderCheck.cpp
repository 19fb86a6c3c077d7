/*
 * Accepts a folder only as an absolute path on a drive without characters Windows forbids, and
 * otherwise fails with a one-line reason.
 */
#include "InstallFolderCheck.h"

namespace ZovAudio
{

namespace
{
    bool startsWithDriveAndSeparator (const juce::String& path)
    {
        // "C:/" passes; "C:", "/Audio" and "\\server\share" do not. The limit of 128 rejects
        // accented letters, which isLetter() may accept.
        return path.length() >= 3 && juce::CharacterFunctions::isLetter (path[0]) && path[0] < 128
               && path[1] == ':' && (path[2] == '/' || path[2] == '\\');
    }

    bool isForbiddenInName (juce::juce_wchar c, int position)
    {
        // A colon is allowed only at index 1, after the drive letter, so "C:/a:b" fails at index
        // 4.
        return c < 32 || c == 127 || juce::String ("\"<>|?*").containsChar (c) || (c == ':' && position != 1);
    }
}

juce::Result checkInstallFolder (const juce::String& folder)
{
    if (folder.isEmpty())
        return juce::Result::fail ("no install folder is given");

    // Line breaks are shown as escapes, so the reason stays one line.
    auto shown = "\"" + folder.replace ("\r", "\\r").replace ("\n", "\\n") + "\"";

    if (! startsWithDriveAndSeparator (folder))
        return juce::Result::fail ("the install folder " + shown + " is not a full local path (a drive letter, a colon, a slash)");

    int position = 0;

    for (auto c : folder)
        if (isForbiddenInName (c, position++))
            return juce::Result::fail ("the install folder " + shown + " holds a character that Windows does not allow in names");

    return juce::Result::ok();
}

} // namespace ZovAudio
