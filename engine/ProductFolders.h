#pragma once

#include "InstallPlan.h"
#include "InstallRecord.h"
#include "InstalledProduct.h"
#include "Journal.h"

#include <map>

namespace ZovAudio
{

/** The folders that this version's objects go to, and so the only places a path read from an
    install record or a journal may name. Those files are read with administrator rights and
    decide what the run deletes, moves or adopts: a line that names anything else (another
    vendor's file, the Windows folder, a path that climbs out with "..") is not acted on. */
class ProductFolders
{
public:
    /** Each object's default folder, the folder chosen for each planned object, and for an object
        whose folder may be chosen, the folder the installed record names for it when the install
        folder rule accepts it. A record cannot vouch for itself beyond that: the folder lines of
        other objects widen nothing. */
    static ProductFolders of (const InstallPlan& plan, const InstallRecord& installed, Platform& platform);

    /** `of` the plan and the installed record, with the installed uninstaller's folder (see
        addEarlierUninstallerFolder) and those of objects this version lacks (see
        addFoldersOfObjectsThisVersionLacks): the folders a run acts on what is installed in. */
    static ProductFolders ofInstalled (const InstallPlan& plan, const InstalledProduct& installed, Platform& platform);

    /** Adds the folder of an uninstaller an earlier run left (named by the product's entry), when
        it lies where an uninstaller of the scope may, as the system resolves it (see
        isUninstallerFolderOf): a release that moved its uninstaller still takes away what it kept
        there, and an entry in HKEY_CURRENT_USER widens nothing beyond the user's own folders. */
    void addEarlierUninstallerFolder (const juce::File& uninstaller, InstallScope scope, Platform& platform);

    /** Adds, for each object of `installed` (the record beside `uninstaller`) that this version
        lacks, the folder the record names for it, when the install folder rule accepts it. For
        everyone, only while the uninstaller lies where one may (only administrators write
        there); for the current user alone, only a folder within the user's own. */
    void addFoldersOfObjectsThisVersionLacks (const InstallPlan& plan, const juce::File& uninstaller, const InstallRecord& installed,
                                              Platform& platform);

    /** True when `nativePath` lies in the folder the installed record names for `objectName`, an
        object this version no longer has (see addFoldersOfObjectsThisVersionLacks); with `asFolder`, also for a folder above it
        (as holdFolder). Only a file the record also knows the size and CRC-32 of is trusted this
        way: it is removed only while it is still what was written. */
    bool holdForAnObjectThisVersionLacks (const juce::String& objectName, const juce::String& nativePath, bool asFolder = false) const;

    /** True when `nativePath` ("C:\\...", "/" or "\\"), its "." and ".." resolved, lies below one of
        the folders (or is one). */
    bool hold (const juce::String& nativePath) const;

    /** As hold, and also true for a folder above one of them (not a drive root): a run makes
        the folders on the way to its own, and removes them again only when they are empty. */
    bool holdFolder (const juce::String& nativePath) const;

    /** `nativePath` with "/" as "\\" and its "." and ".." resolved; "" when it climbs above its
        drive or is no full path with a drive. */
    static juce::String normalised (const juce::String& nativePath);

private:
    static bool holdIn (const juce::StringArray& folders, const juce::String& nativePath);
    static bool holdAbove (const juce::StringArray& folders, const juce::String& nativePath);

    juce::StringArray folders;   // normalised, lower case

    // By object name, the folder of each object of the installed record that this version lacks.
    std::map<juce::String, juce::StringArray> lackedObjectFolders;
};

/** What of `read` may be acted on: its files that `folders` hold, its folders that they hold as
    folders (see holdFolder), and the folder line of an object whose folder may be chosen; of an
    object this version lacks, also its files with a size and CRC-32 and its folders that lie in
    the folder its record names (see holdForAnObjectThisVersionLacks). Each line left out is
    added to `ignored`. */
InstallRecord trustedPartOf (const InstallRecord& read, const InstallPlan& plan, const ProductFolders& folders,
                             juce::StringArray& ignored);

/** What of the installed record a run of `plan` may act on (trustedPartOf within ofInstalled),
    for the check for files in use that the copy without rights makes before the run: a record
    lies where it could have been planted, so it makes nobody wait for a file outside the
    product's folders either. */
InstallRecord trustedRecordOf (const InstalledProduct& installed, const InstallPlan& plan, Platform& platform);

/** What of a journal may be acted on: its staged files that `folders` hold, its made folders that
    they hold as folders, and
    its targets that `folders` hold and that this run writes (a plan's target, or a file below the
    folder a planned nested archive unpacks into) or that the installed record lists. Each item left
    out is added to `ignored`. */
StagingJournal trustedPartOf (const StagingJournal& read, const InstallPlan& plan, const InstallRecord& installed,
                              const ProductFolders& folders, Platform& platform, juce::StringArray& ignored);

}   // namespace ZovAudio
