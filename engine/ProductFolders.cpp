/*
 * Builds the set of folders a run may act in, then filters install records and staging journals
 * down to the lines that lie within it. Folders are stored normalised and in lower case, and each
 * query brings its path into the same form before comparing text. The two trustedPartOf overloads
 * copy what passes into a fresh record or journal and list refused paths in `ignored`. Folders of
 * objects this version lacks are held apart, by object name.
 */
#include "ProductFolders.h"
#include "StagedFiles.h"
#include "UninstallerFolderCheck.h"
#include "UsersOwnFolders.h"
#include "../model/InstallFolderCheck.h"

namespace ZovAudio
{

// "c:/Apps/./Zov/../Zov2/" becomes "C:\Apps\Zov2": empty and "." parts drop out, and ".." takes
// away the name before it. A network path or a relative one has no letter, colon and backslash at
// its start and gives "".
juce::String ProductFolders::normalised (const juce::String& nativePath)
{
    auto text = nativePath.replaceCharacter ('/', '\\');

    if (text.length() < 3 || ! juce::CharacterFunctions::isLetter (text[0]) || text[1] != ':' || text[2] != '\\')
        return {};

    juce::StringArray names;

    for (auto& name : juce::StringArray::fromTokens (text.substring (3), "\\", {}))
    {
        if (name.isEmpty() || name == ".")
            continue;

        if (name == "..")
        {
            // "C:\a\..\..\b" climbs above the drive, so the whole path is refused instead of being
            // read as "C:\b".
            if (names.isEmpty())
                return {};

            names.remove (names.size() - 1);
            continue;
        }

        names.add (name);
    }

    // A bare drive keeps its closing backslash ("C:\") while any other folder ends without one;
    // holdIn depends on this difference.
    return text.substring (0, 3).toUpperCase() + names.joinIntoString ("\\");
}

ProductFolders ProductFolders::of (const InstallPlan& plan, const InstallRecord& installed, Platform& platform)
{
    ProductFolders product;

    auto add = [&product, &platform] (const juce::String& folderAsWritten) {
        auto folderText = InstallPlan::folderTextFor (folderAsWritten);

        if (folderText.isEmpty())
            return;

        auto folder = normalised (platform.nativePathOf (platform.fileForPath (folderText)));

        // Lower case first, as the duplicate test here and the later prefix tests are
        // case-sensitive.
        if (folder.isNotEmpty())
            product.folders.addIfNotAlreadyThere (folder.toLowerCase());
    };

    for (auto& object : plan.shippedObjects)
    {
        if (auto folder = plan.folderInScope (object))
            add (*folder);

        // The recorded folder comes from a file on disk, so it widens the set only for a shipped
        // object that lets the user choose, and only when it passes the install folder rule.
        if (auto* recorded = installed.find (object.objectName); recorded != nullptr && object.allowUserPath
                                                                 && checkInstallFolder (recorded->installedTo).wasOk())
            add (recorded->installedTo);
    }

    for (auto& object : plan.objects)
        add (object.manifest.defaultInstallPath);

    return product;
}

ProductFolders ProductFolders::ofInstalled (const InstallPlan& plan, const InstalledProduct& installed, Platform& platform)
{
    auto folders = of (plan, installed.record, platform);
    folders.addEarlierUninstallerFolder (installed.uninstaller, plan.scope, platform);
    folders.addFoldersOfObjectsThisVersionLacks (plan, installed.uninstaller, installed.record, platform);
    return folders;
}

InstallRecord trustedRecordOf (const InstalledProduct& installed, const InstallPlan& plan, Platform& platform)
{
    juce::StringArray ignored;
    return trustedPartOf (installed.record, plan, ProductFolders::ofInstalled (plan, installed, platform), ignored);
}

// Fills `lackedObjectFolders` and not `folders`, so a folder found here vouches only for lines of
// the object that named it, never for those of another.
void ProductFolders::addFoldersOfObjectsThisVersionLacks (const InstallPlan& plan, const juce::File& uninstaller,
                                                          const InstallRecord& installed, Platform& platform)
{
    if (uninstaller == juce::File())
        return;

    // For everyone, the record counts only where administrators alone write it: beside an
    // uninstaller in a folder where an uninstaller may be, as written and as the system resolves
    // it. For the current user alone a user's program can write it: its folders count only
    // within the user's own.
    if (! isUninstallerFolderOf (plan.scope, uninstaller.getParentDirectory(), platform))
        return;

    for (auto& old : installed.objects)
    {
        // Objects that are still shipped are passed over, since `of` has already decided what
        // their recorded folder may add.
        if (plan.findShipped (old.name) != nullptr || ! checkInstallFolder (old.installedTo).wasOk())
            continue;

        auto folderText = InstallPlan::folderTextFor (old.installedTo);
        auto folder = folderText.isEmpty() ? juce::String() : normalised (platform.nativePathOf (platform.fileForPath (folderText)));

        if (folder.isNotEmpty() && (plan.scope == InstallScope::machine || liesInUsersOwnFolders (old.installedTo, platform)))
            lackedObjectFolders[old.name].addIfNotAlreadyThere (folder.toLowerCase());
    }
}

// The folder joins the shared `folders` list, so once accepted it counts for the lines of every
// object.
void ProductFolders::addEarlierUninstallerFolder (const juce::File& uninstaller, InstallScope scope, Platform& platform)
{
    if (uninstaller == juce::File())
        return;

    auto folder = uninstaller.getParentDirectory();

    if (isUninstallerFolderOf (scope, folder, platform))
        if (auto text = normalised (platform.nativePathOf (folder)); text.isNotEmpty())
            folders.addIfNotAlreadyThere (text.toLowerCase());
}

// The backslash is added before the prefix test so that "c:\apps\zov" holds "c:\apps\zov\a.dll"
// but not "c:\apps\zov2\a.dll". A path that normalises to "" is held by nothing.
bool ProductFolders::holdIn (const juce::StringArray& folders, const juce::String& nativePath)
{
    auto path = normalised (nativePath).toLowerCase();

    if (path.isEmpty())
        return false;

    for (auto& folder : folders)
        if (path == folder || path.startsWith (folder.endsWithChar ('\\') ? folder : folder + "\\"))
            return true;

    return false;
}

bool ProductFolders::hold (const juce::String& nativePath) const
{
    return holdIn (folders, nativePath);
}

// An object name with no entry in the map gives false, which is the answer for every object this
// version still ships.
bool ProductFolders::holdForAnObjectThisVersionLacks (const juce::String& objectName, const juce::String& nativePath, bool asFolder) const
{
    auto found = lackedObjectFolders.find (objectName);
    return found != lackedObjectFolders.end()
           && (holdIn (found->second, nativePath) || (asFolder && holdAbove (found->second, nativePath)));
}

bool ProductFolders::holdFolder (const juce::String& nativePath) const
{
    return hold (nativePath) || holdAbove (folders, nativePath);
}

// The reverse of holdIn: "c:\apps" lies above "c:\apps\zov". An equal path is not above, so
// callers pair this with holdIn or hold.
bool ProductFolders::holdAbove (const juce::StringArray& folders, const juce::String& nativePath)
{
    auto path = normalised (nativePath).toLowerCase();

    if (path.length() <= 3)
        return false;   // a drive root, or no path

    for (auto& folder : folders)
        if (folder.startsWith (path + "\\"))
            return true;

    return false;
}

// Filters line by line, so one refused path does not cost an object its other lines.
InstallRecord trustedPartOf (const InstallRecord& read, const InstallPlan& plan, const ProductFolders& folders,
                             juce::StringArray& ignored)
{
    InstallRecord trusted;
    trusted.product = read.product;
    trusted.version = read.version;

    for (auto& object : read.objects)
    {
        auto& kept = trusted.objectNamed (object.name);
        auto* shipped = plan.findShipped (object.name);

        // Any other object loses its folder line here, whatever the record says.
        if (shipped != nullptr && shipped->allowUserPath)
            kept.installedTo = object.installedTo;

        for (auto& file : object.files)
        {
            auto written = object.written.find (file);
            // A file without a size and CRC-32 can still be kept through the product's folders,
            // but not through the folder of an object this version lacks.
            auto check = written != object.written.end() ? std::optional<SizeAndCrc> (written->second) : std::nullopt;

            if (folders.hold (file) || (check.has_value() && folders.holdForAnObjectThisVersionLacks (object.name, file)))
                kept.addFile (file, check);
            else
                ignored.add (file);
        }

        for (auto& folder : object.folders)
        {
            // Folders need no such check of their content, and one above a held folder passes too,
            // as the run makes folders on the way to its own.
            if (folders.holdFolder (folder) || folders.holdForAnObjectThisVersionLacks (object.name, folder, true))
                kept.folders.add (folder);
            else
                ignored.add (folder);
        }
    }

    return trusted;
}

// Two questions are asked of each target: does it lie in a held folder, and is it one this run or
// the recorded installation writes? Staged files answer only the first, and made folders the wider
// holdFolder.
StagingJournal trustedPartOf (const StagingJournal& read, const InstallPlan& plan, const InstallRecord& installed,
                              const ProductFolders& folders, Platform& platform, juce::StringArray& ignored)
{
    // Besides answering, this notes a refused path in `ignored`, so it should be asked once for
    // each item.
    auto holds = [&] (const juce::File& file) {
        if (folders.hold (platform.nativePathOf (file)))
            return true;

        ignored.add (platform.nativePathOf (file));
        return false;
    };

    const auto byDefault = plan.shippedWhereTheScopePutsThem (platform);

    // Accepts a target that the installed record lists (ignoring case), that the plan writes, or
    // that lies at any depth below the folder of a planned nested archive. The defaults are tried
    // last, and only when nothing was there before.
    auto writtenByThisRun = [&] (const StagedTarget& staging) {
        auto& target = staging.target;
        auto recorded = installed.allFiles();

        if (recorded.contains (platform.nativePathOf (target), true))
            return true;

        for (auto& object : plan.objects)
            if (target == object.target || (object.isNestedArchive && target.isAChildOf (object.folder)))
                return true;

        // A killed run (a first installation above all) that had another folder: what it put in
        // place over nothing at an object's own name in its default folder is its own (a folder
        // written whole only while it carries the run's mark), so this run takes it back.
        if (! staging.hadOld)
            for (auto& object : byDefault)
                if (object.folder != juce::File()
                    && (staging.wholeFolder ? object.isNestedArchive && target.getParentDirectory() == object.folder : target == object.target))
                    return true;

        ignored.add (platform.nativePathOf (target));
        return false;
    };

    StagingJournal trusted;
    trusted.stage = read.stage;

    for (auto& staging : read.targets)
    {
        // Must come before the test below: its other branch derives a staged name from the target,
        // which is acceptable only once the target's own folder is held.
        if (! holds (staging.target))
            continue;

        // A target refused here is listed in `ignored`, yet its staged name still goes into the
        // result, so the file in place is left alone while the staged one stays known.
        if (writtenByThisRun (staging))
        {
            trusted.targets.add (staging);
        }
        else
        {
            // An object this release does not have, of a first installation cut short: what waits
            // under its staged name is still the killed run's own.
            trusted.staged.add (StagedFiles::stagedFor (staging.target));
        }
    }

    for (auto& file : read.staged)
        if (holds (file))
            trusted.staged.add (file);

    for (auto& folder : read.made)
    {
        if (folders.holdFolder (platform.nativePathOf (folder)))
            trusted.made.add (folder);
        else
            ignored.add (platform.nativePathOf (folder));
    }

    return trusted;
}

}   // namespace ZovAudio
