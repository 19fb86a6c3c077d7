/*
 * Turns the shipped manifest, the chosen objects and a scope into one InstallPlan that holds the
 * paths of a run. fromSavedChoices reads the saved trees and calls resolve, which sorts the chosen
 * objects into those to install and those left out, then lets resolveOwnFiles derive the
 * uninstaller, record, journal and icon from what remains. Each object's folder passes through
 * folderInScope, then planObject, which resolves its placeholders. The query methods only read the
 * plan, so its scope, shipped objects and targets must be in place before they are asked.
 */
#include "InstallPlan.h"
#include "InstallRecord.h"
#include "PayloadExtraction.h"
#include "PersistedManifestCheck.h"
#include "UninstallRegistryEntry.h"
#include "UninstallerFolderCheck.h"
#include "../model/AppProperties.h"
#include "../model/MachineArchitectures.h"
#include "../model/PathPlaceholders.h"
#include "../model/UserFolders.h"

namespace ZovAudio
{

namespace
{
    // The folder is kept in three forms: as written in the manifest copy, with placeholders
    // resolved in folderText, and as a juce::File. A folder text that comes out empty gives an
    // empty juce::File instead of going through the platform.
    PlannedObject planObject (const ManifestObject& object, const juce::String& folder, Platform& platform)
    {
        PlannedObject planned;
        planned.manifest = object;
        planned.manifest.defaultInstallPath = folder;
        planned.folderText = InstallPlan::folderTextFor (folder);
        planned.folder = planned.folderText.isEmpty() ? juce::File() : platform.fileForPath (planned.folderText);
        planned.entryName = entryNameForObjectPath (object.objectPath);
        planned.target = childForEntry (planned.folder, planned.entryName);
        planned.isNestedArchive = object.objectPath.endsWithIgnoreCase (".zip");
        return planned;
    }

    bool holdsTheUninstaller (const PlannedObject& object)
    {
        return object.manifest.createUninstallBatScript || object.manifest.isUninstaller;
    }

    // Runs once the objects are final, because the paths here derive from their folders and
    // targets. With no objects the paths stay unset, and writesItself skips those.
    void resolveOwnFiles (InstallPlan& plan, Platform& platform)
    {
        if (plan.objects.empty())
            return;

        auto main = std::find_if (plan.objects.begin(), plan.objects.end(), [] (auto& o) { return o.manifest.isMainApplication; });
        const auto& mainObject = main != plan.objects.end() ? *main : plan.objects.front();
        plan.mainObject = mainObject.name();
        plan.mainFolder = mainObject.folder;

        if (mainObject.manifest.isMainApplication)
            plan.mainApplication = mainObject.folder.getChildFile (mainObject.manifest.objectPath);

        auto owner = std::find_if (plan.objects.begin(), plan.objects.end(), holdsTheUninstaller);

        if (owner == plan.objects.end())
        {
            // Without an uninstaller nothing is recorded; the journal lives in the main folder.
            plan.journalObject = mainObject.name();
            plan.journal = plan.mainFolder.getChildFile (plan.appName + " - journal.txt");
            plan.entryIcon = plan.mainFolder.getChildFile ("icon.ico");
            return;
        }

        plan.uninstallerObject = plan.journalObject = owner->name();
        // A script is named beside the owner's target, "Uninstall App.bat" for the app name "App";
        // an object that is itself the uninstaller is used where it lands. Record and journal take
        // their names from this file, so it is settled first.
        plan.uninstaller = owner->manifest.createUninstallBatScript
                               ? owner->target.getSiblingFile ("Uninstall " + plan.appName + ".bat")
                               : owner->target;
        plan.installRecord = installRecordFileFor (plan.uninstaller);
        plan.journal = journalFileFor (plan.uninstaller);

        // Other products put their icon.ico in a shared plug-in folder too: there it goes beside
        // the uninstaller instead.
        const bool mainFolderIsOwn = ! isSharedFolder (platform.nativePathOf (plan.mainFolder))
                                     && plan.mainFolder.getFileName().containsIgnoreCase (plan.appName);
        plan.entryIcon = (mainFolderIsOwn ? plan.mainFolder : plan.uninstaller.getParentDirectory()).getChildFile ("icon.ico");
    }
}

juce::String InstallPlan::folderTextFor (const juce::String& folderAsWritten)
{
    auto folder = folderAsWritten;
    resolvePathPlaceholders (folder);
    return folder;
}

Platform::Hive hiveFor (InstallScope scope)
{
    return scope == InstallScope::machine ? Platform::Hive::machine : Platform::Hive::user;
}

juce::String InstallPlan::entryDisplayName() const
{
    if (! scopeInEntryName)
        return appName;

    return appName + (scope == InstallScope::user ? " (current user)" : " (all users)");
}

EntryKey InstallPlan::entryKey() const
{
    return entryKeyFor (appUuid, hiveFor (scope));
}

bool InstallPlan::writesItself (const juce::File& file) const
{
    auto path = file.getFullPathName();
    // Case is ignored. The separator keeps "Foo" from claiming "Foobar", while ".zov-" claims
    // temporary names such as "icon.ico.zov-held". An unset own path must match nothing: a bare
    // separator would be the start of unrelated paths.
    auto isOrHolds = [&path] (const juce::File& own, bool isFolder) {
        auto ownPath = own.getFullPathName();
        return ownPath.isNotEmpty()
               && (path.equalsIgnoreCase (ownPath)
                   || (isFolder && path.startsWithIgnoreCase (ownPath + juce::File::getSeparatorString()))
                   || (! isFolder && path.startsWithIgnoreCase (ownPath + ".zov-")));
    };

    for (auto& own : { uninstaller, installRecord, journal, entryIcon })
        if (isOrHolds (own, false))
            return true;

    // A target may be a file or a folder, so it is tested as both: the first test finds the
    // temporary names beside it, the second what lies inside. For "Presets.zip" the folder
    // "Presets" counts too.
    for (auto& object : objects)
        if (isOrHolds (object.target, false) || isOrHolds (object.target, true)
            || (object.isNestedArchive && isOrHolds (object.target.withFileExtension (""), true)))
            return true;

    return false;
}

const PlannedObject* InstallPlan::find (const juce::String& objectName) const
{
    for (auto& object : objects)
        if (object.name() == objectName)
            return &object;

    return nullptr;
}

const ManifestObject* InstallPlan::findShipped (const juce::String& objectName) const
{
    for (auto& object : shippedObjects)
        if (object.objectName == objectName)
            return &object;

    return nullptr;
}

std::optional<juce::String> InstallPlan::folderInScope (const ManifestObject& object) const
{
    if (scope == InstallScope::machine)
        return object.defaultInstallPath;

    // A folder the user chose is theirs to choose; the rules for folders check it before writing.
    auto* asShipped = findShipped (object.objectName);

    // Both folders are compared as written, placeholders included, so choosing the default again
    // counts as no choice and userFolderFor decides.
    if (object.allowUserPath && asShipped != nullptr && object.defaultInstallPath != asShipped->defaultInstallPath)
        return object.defaultInstallPath;

    return userFolderFor (object.defaultInstallPath);
}

std::vector<PlannedObject> InstallPlan::shippedWhereTheScopePutsThem (Platform& platform) const
{
    std::vector<PlannedObject> planned;

    // A shipped object's folder equals the shipped default, so in user scope folderInScope goes on
    // to userFolderFor. Objects for other architectures are kept here; those without a folder in
    // the scope are skipped.
    for (auto& object : shippedObjects)
        if (auto folder = folderInScope (object))
            planned.push_back (planObject (object, *folder, platform));

    return planned;
}

InstallPlan InstallPlan::resolve (const ManifestProperties& shipped, const juce::Array<ManifestObject>& chosen, Platform& platform,
                                  InstallScope scope)
{
    InstallPlan plan;
    plan.appName = shipped.getAppName();
    plan.appVersion = shipped.getAppVersion();
    plan.appUuid = shipped.getAppUuid();
    plan.companyName = shipped.getCompanyName();
    plan.webLink = shipped.getWebLink();

    plan.machine = platform.nativeMachine();
    // folderInScope reads scope and shippedObjects, so both are set before the chosen objects are
    // gone through.
    plan.scope = scope;
    plan.shippedObjects = shipped.getObjects();

    // An object built for other machines is neither installed nor recorded here, nor one the
    // scope has no folder for.
    for (auto& object : chosen)
    {
        auto folder = plan.folderInScope (object);

        // The architecture is asked first: an object that fails on both counts is reported once,
        // in notForThisMachine, and not in leftOut as well.
        if (! isForMachine (object, plan.machine))
            plan.notForThisMachine.add (notForThisMachineText (object, plan.machine));
        else if (! folder.has_value())
            plan.leftOut.add ("Not installed for the current user alone: " + object.objectName + " goes to "
                              + object.defaultInstallPath + ", which has no folder of the user's own. An install for "
                              + "everyone on this computer installs it.");
        else
            plan.objects.push_back (planObject (object, *folder, platform));
    }

    // Goes through the shipped objects, not the chosen ones, so an uninstaller for another
    // architecture is noticed even when it was not chosen.
    for (auto& object : plan.shippedObjects)
    {
        plan.productObjects.add (object.objectName);

        if ((object.createUninstallBatScript || object.isUninstaller) && ! isForMachine (object, plan.machine))
            plan.uninstallerNotForThisMachine = notForThisMachineText (object, plan.machine);
    }

    resolveOwnFiles (plan, platform);
    return plan;
}

InstallPlan InstallPlan::fromSavedChoices (const juce::ValueTree& persistedTree, const juce::ValueTree& shippedManifest, Platform& platform)
{
    // Held until the plan is returned, so both trees are read under the same lock.
    const juce::ScopedLock sl (getManifestLock());

    ManifestProperties chosen (false);
    chosen.setTree (persistedTree);

    ManifestProperties shipped (false);
    shipped.setTree (shippedManifest);

    AppProperties state;
    state.setTree (persistedTree);

    // The names and the version are the shipped ones: a copy that differs is not trusted anyway.
    auto plan = resolve (shipped, chosen.getObjects(), platform, state.getInstallScope());
    // A failed check does not stop the plan from being resolved; the result travels with it, so a
    // caller has to look at trusted before acting on the paths.
    plan.trusted = checkPersistedManifest (chosen.getTree(), shippedManifest);

    plan.downgradeAllowed = state.isDowngradeAllowed();
    plan.replaceInUse = state.isReplaceInUse();
    return plan;
}

}   // namespace ZovAudio
