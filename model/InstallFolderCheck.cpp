#include "InstallFolderCheck.h"
#include "FolderRules.h"

namespace ZovAudio
{

namespace
{
    bool startsWithDriveAndSeparator (const juce::String& path)
    {
        return path.length() >= 3 && juce::CharacterFunctions::isLetter (path[0]) && path[0] < 128
               && path[1] == ':' && (path[2] == '/' || path[2] == '\\');
    }

    bool isForbiddenInName (juce::juce_wchar c, int position)
    {
        return c < 32 || c == 127 || juce::String ("\"<>|?*").containsChar (c) || (c == ':' && position != 1);
    }

    // CON, PRN, AUX, NUL, CONIN$, CONOUT$, COM1-9 and LPT1-9 (also with the digits ¹ ² ³) name
    // devices in every folder, in any letter case, with any extension and blanks before it; the
    // names are model/FolderRules.json's "reservedNames", which the configure step reads too.
    bool isDeviceName (const juce::String& name)
    {
        auto stem = name.upToFirstOccurrenceOf (".", false, false).trimEnd().toUpperCase();

        for (auto* device : FolderRules::deviceNames)
            if (stem == device)
                return true;

        for (auto* port : FolderRules::portNames)
            if (stem.length() == juce::String (port).length() + 1 && stem.startsWith (port))
                for (auto digit : FolderRules::portDigits)
                    if ((char32_t) stem.getLastCharacter() == digit)
                        return true;

        return false;
    }

    // Windows drops a trailing dot or blank from a name, so the folder made would not be the
    // one asked for; "." and ".." lead elsewhere than the path reads.
    juce::String nameProblem (const juce::String& name)
    {
        if (name == "." || name == "..")
            return "holds the name \"" + name + "\", which leads elsewhere than the path reads";

        if (name.endsWithChar ('.') || name.endsWithChar (' '))
            return "holds the name \"" + name + "\", whose last dot or blank Windows drops";

        if (isDeviceName (name))
            return "holds the name \"" + name + "\", which Windows keeps for a device";

        return {};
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

    for (auto& name : juce::StringArray::fromTokens (folder.substring (3), "/\\", {}))
        if (name.isNotEmpty())
            if (auto problem = nameProblem (name); problem.isNotEmpty())
                return juce::Result::fail ("the install folder " + shown + " " + problem);

    if (juce::StringArray::fromTokens (folder.substring (3), "/\\", {})[0].equalsIgnoreCase ("windows"))
        return juce::Result::fail ("the install folder " + shown + " lies in the Windows folder, which holds the system's own files");

    return juce::Result::ok();
}

juce::String folderNameFor (const juce::String& name)
{
    juce::String folderName;

    for (auto c : name)
        folderName += juce::String::charToString (isForbiddenInName (c, -1) || c == '/' || c == '\\' ? (juce::juce_wchar) '_' : c);

    folderName = folderName.trimCharactersAtEnd (". ");

    if (folderName.isEmpty())
        return "_";

    return isDeviceName (folderName) ? "_" + folderName : folderName;
}

juce::String folderToPropose (const ManifestObject& object, const juce::StringPairArray& previousFolders)
{
    auto previous = previousFolders[object.objectName];

    if (object.allowUserPath && previous.isNotEmpty() && checkInstallFolder (previous).wasOk())
        return previous;

    return object.defaultInstallPath;
}

}   // namespace ZovAudio
