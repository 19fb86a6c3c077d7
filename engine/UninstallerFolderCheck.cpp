#include "UninstallerFolderCheck.h"
#include "InstallPlan.h"
#include "../model/PathPlaceholders.h"
#include "../platform/Disk.h"

namespace ZovAudio
{

namespace
{
    // Backslashes, no trailing separator, lower case: the form the rules below compare.
    // The all-users data folder stands for itself: C:/ProgramData on every Windows since Vista.
    juce::String comparable (const juce::String& folder)
    {
        // Has to come before the lower-casing, because startsWith minds letter case. The
        // placeholder followed by "/Acme" ends up as "c:\programdata\acme".
        auto written = folder.startsWith (commonAppDataPlaceholder)
                           ? "C:/ProgramData" + folder.substring ((int) strlen (commonAppDataPlaceholder))
                           : folder;
        auto text = written.replaceCharacter ('/', '\\').toLowerCase();

        // Stopping at three characters keeps the root "c:\" whole, while "c:\program files\" loses
        // its separator and can then match the list below.
        while (text.endsWithChar ('\\') && text.length() > 3)
            text = text.dropLastCharacters (1);

        return text;
    }

    bool isDriveRoot (const juce::String& text)
    {
        return text.length() <= 3 && text.length() >= 2 && text[1] == ':';
    }

    bool isShared (const juce::String& text)
    {
        if (text.length() < 4 || text[1] != ':' || text[2] != '\\')
            return false;

        auto belowDrive = text.substring (3);

        // Folders below a drive that many products share (also as 32-bit programs see them),
        // each plug-in format's among them: model/FolderRules.json.
        for (auto* shared : FolderRules::sharedFolders)
            if (belowDrive == shared)
                return true;

        return false;
    }

    bool isUserWritable (const juce::String& folder, const juce::String& text)
    {
        return folder.startsWith (userAppDataPlaceholder)
               || (text.length() > 3 && text[1] == ':' && text.substring (2).startsWith ("\\users\\"));
    }

    // Only administrators may write in Program Files (either view) and what setups make there;
    // below ProgramData, the Windows folder (its Temp too) or anywhere else users may make folders
    // and files of their own.
    bool liesInProgramFiles (const juce::String& text)
    {
        // The closing backslash keeps out neighbours such as "c:\program files old\x", and Program
        // Files itself.
        return text.startsWith ("c:\\program files\\") || text.startsWith ("c:\\program files (x86)\\");
    }

    // "%NAME%" is replaced on a command line even between quotes; a lone "%" stays.
    bool holdsPercentPair (const juce::String& folder)
    {
        auto first = folder.indexOfChar ('%');
        // Starting two places on requires a character in between: "%A%" is a pair (0, then 2),
        // "%%" alone is not, and "100%" finds no second one (-1).
        return first >= 0 && folder.indexOfChar (first + 2, '%') > first;
    }
}

juce::Result checkUninstallerFolder (const juce::String& folder)
{
    auto text = comparable (folder);
    auto shown = "\"" + folder + "\"";

    if (isUserWritable (folder, text))
        return juce::Result::fail (shown + " can be changed by users; the uninstaller must be in a folder of the product's own that only administrators can write, such as C:/Program Files/<company>/<product>");

    if (isDriveRoot (text))
        return juce::Result::fail (shown + " is a drive root; the uninstaller needs a folder of the product's own");

    // The Program Files rule below cannot replace this one: "C:/Program Files/Common Files/VST3"
    // would pass it.
    if (isShared (text))
        return juce::Result::fail (shown + " is shared with other products; the uninstaller needs a folder of the product's own");

    if (! liesInProgramFiles (text))
        return juce::Result::fail (shown + " is not below C:/Program Files, where only administrators can write; the uninstaller must be in a folder of the product's own there, such as C:/Program Files/<company>/<product>");

    if (holdsPercentPair (folder))
        return juce::Result::fail (shown + " holds a %NAME% pair, which the command interpreter would replace; the uninstaller needs another folder name");

    return juce::Result::ok();
}

bool isSharedFolder (const juce::String& folder)
{
    auto text = comparable (folder);
    // Any drive letter counts here, so "D:/Program Files" is shared too.
    return isDriveRoot (text) || isShared (text);
}

juce::Result checkFolderAccess (const juce::String& folderText, const Platform::FolderAccess& access)
{
    struct Known
    {
        const char* sid;
        const char* name;
        bool trusted;
    };
    // Rows marked false only supply a readable name for the message: an account not listed is
    // refused just the same.
    static const Known known[] = {
        { "S-1-5-32-544", "Administrators", true },
        { "S-1-5-18", "SYSTEM", true },
        { "S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464", "TrustedInstaller", true },
        { "S-1-3-0", "CREATOR OWNER", true },
        { "S-1-1-0", "Everyone", false },
        { "S-1-5-11", "Authenticated Users", false },
        { "S-1-5-32-545", "Users", false },
        { "S-1-5-4", "INTERACTIVE", false },
    };

    auto trusted = [&access] (const juce::String& sid) {
        // Without the test for empty, an unnamed owner would equal an unset runningAccount and be
        // accepted.
        if (sid.isNotEmpty() && sid == access.runningAccount)
            return true;

        for (auto& k : known)
            if (sid == k.sid)
                return k.trusted;

        return false;
    };

    auto nameOf = [] (const juce::String& sid) {
        for (auto& k : known)
            if (sid == k.sid)
                return juce::String (k.name);

        return sid.isEmpty() ? juce::String ("an account the system does not name") : sid;
    };

    if (! trusted (access.owner))
        return juce::Result::fail ("\"" + folderText + "\" belongs to " + nameOf (access.owner)
                                   + ", not to administrators: only a folder that administrators alone can change may hold it");

    // The first writer refused ends the check; with no writers, the owner alone decides.
    for (auto& writer : access.writers)
        if (! trusted (writer))
            return juce::Result::fail ("\"" + folderText + "\" can be changed by " + nameOf (writer)
                                       + ": only a folder that administrators alone can change may hold it");

    return juce::Result::ok();
}

juce::Result checkUserUninstallerFolder (const juce::String& folder, const juce::String& localAppData)
{
    auto text = comparable (folder), local = comparable (localAppData);

    if (local.isEmpty() || ! text.startsWith (local + "\\"))
        return juce::Result::fail ("\"" + folder + "\" is not below the user's own application data (" + localAppData + ")");

    for (auto* shared : FolderRules::sharedUserFolders)
        if (text == local + "\\" + shared)
            return juce::Result::fail ("\"" + folder + "\" is a folder other products share: the uninstaller needs a folder of the product's own");

    return juce::Result::ok();
}

bool isUninstallerFolderOf (InstallScope scope, const juce::File& folder, Platform& platform)
{
    auto written = platform.nativePathOf (folder), resolved = platform.resolvedPathOf (folder);

    if (resolved.isEmpty())
        return false;

    if (scope == InstallScope::machine)
        return checkUninstallerFolder (written).wasOk() && checkUninstallerFolder (resolved).wasOk();

    // As the run's own check does: where the system resolves it, which an existing folder is whole.
    auto local = platform.resolvedPathOf (platform.fileForPath (platform.getSpecialFolderPath (Platform::SpecialFolder::localAppData)));
    return Disk::isFolder (folder) && checkUserUninstallerFolder (resolved, local).wasOk();
}

juce::Result checkUninstallerFolderOf (const InstallPlan& plan, Platform& platform)
{
    auto* owner = plan.find (plan.uninstallerObject);

    if (owner == nullptr)
        return juce::Result::ok();

    // For the current user alone, the user's own rights are all the script ever has: a folder
    // of the product's own in the user's local application data.
    if (plan.scope == InstallScope::user)
    {
        auto local = platform.resolvedPathOf (platform.fileForPath (platform.getSpecialFolderPath (Platform::SpecialFolder::localAppData)));
        return checkUserUninstallerFolder (platform.resolvedPathOf (owner->folder), local);
    }

    // As written, and as the system resolves the folder it comes to: a link, a junction or a
    // short name may lead from an accepted text to a folder users can write.
    auto check = checkUninstallerFolder (owner->manifest.defaultInstallPath);

    if (check.wasOk())
        check = checkUninstallerFolder (platform.nativePathOf (owner->folder));

    if (check.wasOk())
    {
        auto resolved = platform.resolvedPathOf (owner->folder);
        check = resolved.isEmpty() ? juce::Result::fail ("\"" + owner->folderText + "\" cannot be resolved by the system")
                                   : checkUninstallerFolder (resolved);
    }

    // The folder and those above it up to "Program Files", as far as they exist: a folder that
    // someone without administrator rights can change could have its files replaced.
    if (check.wasOk())
    {
        for (auto folder = platform.fileForPath (platform.resolvedPathOf (owner->folder));
             check.wasOk() && platform.nativePathOf (folder).retainCharacters ("\\").length() >= 2;
             folder = folder.getParentDirectory())
        {
            if (! Disk::isFolder (folder))
                continue;

            auto access = platform.folderAccess (folder);
            check = access.has_value()
                        ? checkFolderAccess (platform.nativePathOf (folder), *access)
                        : juce::Result::fail ("\"" + platform.nativePathOf (folder) + "\": the system does not tell who may change it");
        }
    }

    return check;
}

}   // namespace ZovAudio
