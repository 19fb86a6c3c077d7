#include "LongPathsWin32.h"

namespace ZovAudio::LongPaths
{

namespace
{
    // The names after the root, with "." and empty names dropped and ".." taking the one before
    // (never the root itself).
    juce::String normalisedNames (const juce::String& rest)
    {
        juce::StringArray names;
        names.addTokens (rest, "\\", {});
        juce::StringArray kept;

        for (auto& name : names)
        {
            if (name.isEmpty() || name == ".")
                continue;

            if (name == "..")
                kept.removeRange (kept.size() - 1, 1);
            else
                kept.add (name);
        }

        return kept.joinIntoString ("\\");
    }

    bool isDriveRoot (const juce::String& path)
    {
        return path.length() >= 3 && juce::CharacterFunctions::isLetter (path[0]) && path[1] == ':' && path[2] == '\\';
    }
}

juce::String extended (const juce::String& original)
{
    auto path = original.replaceCharacter ('/', '\\');

    if (path.startsWith ("\\\\?\\") || path.startsWith ("\\\\.\\") || path.startsWith ("\\??\\"))
        return original;

    if (isDriveRoot (path))
        return "\\\\?\\" + path.substring (0, 3) + normalisedNames (path.substring (3));

    // "\\server\share\...": the server and the share are the root.
    if (path.startsWith ("\\\\"))
    {
        auto server = path.substring (2).upToFirstOccurrenceOf ("\\", false, false);
        auto afterServer = path.substring (2 + server.length() + 1);
        auto share = afterServer.upToFirstOccurrenceOf ("\\", false, false);

        if (server.isEmpty() || share.isEmpty())
            return original;

        auto names = normalisedNames (afterServer.substring (share.length()));
        return "\\\\?\\UNC\\" + server + "\\" + share + (names.isEmpty() ? juce::String() : "\\" + names);
    }

    return original;
}

juce::String ordinary (const juce::String& path)
{
    for (auto* prefix : { "\\\\?\\UNC\\", "\\??\\UNC\\" })
        if (path.startsWithIgnoreCase (prefix))
            return "\\\\" + path.substring (8);

    for (auto* prefix : { "\\\\?\\", "\\??\\" })
        if (path.startsWith (prefix))
            return path.substring (4);

    return path;
}

}   // namespace ZovAudio::LongPaths
