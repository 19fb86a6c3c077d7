#pragma once

#include "../model/ManifestProperties.h"
#include "UninstallRegistryEntry.h"
#include "../model/InstallScope.h"
#include "../platform/Platform.h"

namespace ZovAudio
{

/** One object of a plan, resolved on this system once: nothing else computes where it goes. */
struct PlannedObject
{
    ManifestObject manifest;   // as chosen (a chosen folder in defaultInstallPath, placeholders kept)
    juce::String folderText;   // the folder with its placeholders resolved ("C:/..."), as errors name it
    juce::File folder;         // that folder on this system; none when the manifest names none
    juce::String entryName;    // the payload entry it installs
    juce::File target;         // where the entry lands (for a nested archive, the archive's own name)
    bool isNestedArchive = false;

    const juce::String& name() const { return manifest.objectName; }
};

/** The registry hive of a scope's entry. */
Platform::Hive hiveFor (InstallScope scope);

/** Everything one installation works from, resolved before the run starts: each object's folder
    and target, the main folder, the uninstaller with its record, the journal and the entry's icon.
    The run and the checks before it read these and compute no path of their own, so two rules
    can never disagree about where something goes. */
struct InstallPlan
{
    juce::String appName, appVersion, appUuid, companyName, webLink;

    /** The objects to install, the user's choices applied, in the manifest's order: those for
        this machine's architecture. */
    std::vector<PlannedObject> objects;

    /** This machine's architecture ("x64", "arm64"), and why each chosen object that is for other
        machines is left out. */
    juce::String machine;
    juce::StringArray notForThisMachine;

    /** Why this machine would get no uninstaller (the object that holds it is for other
        machines: the product would have no uninstaller, record or entry here), or "". */
    juce::String uninstallerNotForThisMachine;

    /** Every object of this version, chosen or not, as shipped; and their names. */
    juce::Array<ManifestObject> shippedObjects;
    juce::StringArray productObjects;

    /** Whether the saved choices may be acted on: they must match this installer's own manifest. */
    juce::Result trusted = juce::Result::ok();

    /** The user agreed to replace a newer installed version with this one. */
    bool downgradeAllowed = false;

    /** Files a program holds are moved aside and replaced; the old copies go at the next restart. */
    bool replaceInUse = false;

    /** The main application's object (else the first object) and its folder; the main
        application's file when an object is one. */
    juce::String mainObject;
    juce::File mainFolder, mainApplication;

    /** What the entry in the list of installed programs runs (none without an uninstaller
        object), the install record beside it, and the object whose folder holds them. */
    juce::File uninstaller, installRecord;
    juce::String uninstallerObject;

    /** Where the run keeps its journal: beside the record, else in the main folder. */
    juce::File journal;
    juce::String journalObject;

    /** The entry's icon: in the main folder when that is the product's own, else beside the
        uninstaller. */
    juce::File entryIcon;

    /** For whom the run installs: the machine's folders and entry, or the user's own. */
    InstallScope scope = InstallScope::machine;

    /** Whether the list of installed programs names the scope beside the product (a build that
        installs for either: "Quorvex Light (current user)", "Quorvex Light (all users)"). */
    bool scopeInEntryName = false;

    /** The product's name as its entry shows it. */
    juce::String entryDisplayName() const;

    /** The product's key in the list of installed programs, in the scope's hive. */
    EntryKey entryKey() const;

    /** Whether the run writes, moves or removes a file at this path itself: the uninstaller, its
        record, the journal, the icon, an object's target, what a nested archive unpacks, and the
        temporary names beside them. Another writer there (a log) would fight the run. */
    bool writesItself (const juce::File& file) const;

    const PlannedObject* find (const juce::String& objectName) const;
    const ManifestObject* findShipped (const juce::String& objectName) const;

    /** The plan of the choices saved in `persistedTree` (its "Manifest" child and the state beside
        it), checked against `shippedManifest`, the manifest this installer carries. */
    static InstallPlan fromSavedChoices (const juce::ValueTree& persistedTree, const juce::ValueTree& shippedManifest,
                                         Platform& platform = Platform::get());

    /** A folder as the manifest writes it ("C:/__commonAppDataDir__/...") as the installation
        writes it on this system ("C:/ProgramData/..."): the rule every folder of a plan follows. */
    static juce::String folderTextFor (const juce::String& folderAsWritten);

    /** Resolves `chosen` (the objects to install, `shipped`'s as the user chose them) on this
        system: every path of the plan. */
    static InstallPlan resolve (const ManifestProperties& shipped, const juce::Array<ManifestObject>& chosen,
                                Platform& platform = Platform::get(), InstallScope scope = InstallScope::machine);

    /** The folder (as written) an object goes to in this plan's scope: its folder as chosen, for
        the current user alone the user's own (see userFolderFor) unless the user chose one;
        nothing when the scope has no folder for it. */
    std::optional<juce::String> folderInScope (const ManifestObject& object) const;

    /** Each object of this version as a run that nobody chose folders for plans it in this scope
        (its default folder, or the user's own): where a first installation cut short may have
        put it, whatever folder the next run chooses. */
    std::vector<PlannedObject> shippedWhereTheScopePutsThem (Platform& platform) const;

    /** The objects chosen that this scope cannot install, each with why (empty for everyone). */
    juce::StringArray leftOut;
};

}   // namespace ZovAudio
