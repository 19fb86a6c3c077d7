/*
 * Answers, one question per function, whether a run may go on, and leaves the reason in the run's
 * state when it may not. The functions share only the RunState they are given: the plan in it says
 * what is wanted, its errors and outcome take the refusal. A plain refusal goes through addError;
 * files in use and missing space go through refuseBeforeWriting with a kind and a list of reasons.
 * Order matters for some: run.installed has to be filled before the version and held-file checks,
 * and run.archive opened before enoughSpace, which dereferences it.
 */
#include "ChecksBeforeWriting.h"
#include "HeldFilesAside.h"
#include "Replacement.h"
#include "SpaceCheck.h"
#include "InstalledProduct.h"
#include "RunFiles.h"
#include "UninstallerFolderCheck.h"
#include "../model/InstallFolderCheck.h"
#include "../model/ProductVersion.h"
#include "../platform/Disk.h"

namespace ZovAudio
{

bool ChecksBeforeWriting::choicesUsable (RunState& run)
{
    // The application fills the choices before it starts the run: none means there is nothing to
    // install, which is an error of its own rather than a wait for ever.
    if (run.plan.objects.empty())
    {
        // Asked before the trusted result, so a plan that is both empty and mismatched is reported
        // as empty.
        const juce::String nothing ("Nothing to install: the installation choices name no object.");
        run.log (nothing);
        run.addError (nothing);
        return false;
    }

    if (run.plan.trusted.failed())
    {
        run.addError ("Nothing was installed: the saved installation choices do not match this installer ("
                      + run.plan.trusted.getErrorMessage() + ").\nPlease run the installer again.");
        return false;
    }

    return true;
}

// The plan's uninstallerNotForThisMachine is flag and explanation in one: any text in it refuses
// the run before the folder is looked at. It is placed in the middle of a sentence, so it must
// read as a clause without a full stop.
bool ChecksBeforeWriting::uninstallerFolderAllowed (RunState& run)
{
    // Installed without its uninstaller, the product could never be found, updated or removed.
    if (auto reason = run.plan.uninstallerNotForThisMachine; reason.isNotEmpty())
    {
        const auto refused = "Nothing was installed: " + reason + ", and without it the product would have no uninstaller, "
                             + "record or entry in the list of installed programs.";
        run.log (refused);
        run.addError (refused);
        return false;
    }

    auto check = checkUninstallerFolderOf (run.plan, run.platform);

    // The check's message continues the words "the uninstaller's folder", so it has to start where
    // that sentence breaks off.
    if (check.failed())
        run.addError ("Nothing was installed: the uninstaller's folder " + check.getErrorMessage() + ".");

    return check.wasOk();
}

namespace
{
    // Tried for real: a new file made and removed in the nearest folder that exists.
    bool userCanWriteIn (Platform& platform, const juce::File& folder)
    {
        auto existing = folder;

        // With D:\Audio\Plugins\Synth wanted and only D:\Audio there, the climb takes two steps
        // and the probe is made in D:\Audio. The second condition ends it at a root, which JUCE
        // gives as its own parent.
        while (! Disk::isFolder (existing) && existing.getParentDirectory() != existing)
            existing = existing.getParentDirectory();

        // The random part keeps the probe from meeting a file of the user's, which would be
        // emptied by the creation and then removed.
        auto probe = existing.getChildFile (".zov-write-check-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()));
        auto opened = juce::Result::ok();
        auto file = platform.createFile (probe, opened);

        if (file == nullptr)
            return false;

        // The file is let go before its removal, as Windows normally refuses to delete one that is
        // still open.
        file.reset();
        RunFiles::remove (probe);
        return true;
    }
}

namespace
{
    // Whether the other scope's installation has a file where this object lands: the object's
    // own file, or anything in the folder its nested archive unpacks into.
    bool otherScopeHasItThere (const PlannedObject& object, const juce::StringArray& othersFiles, Platform& platform)
    {
        auto target = platform.nativePathOf (object.target);
        // For C:\Plugins\Synth.zip the prefix is C:\Plugins\Synth\. Its closing backslash keeps a
        // neighbour such as C:\Plugins\Synth2\a.dll from counting as inside. The comparison is of
        // text, hence native paths and no regard for letter case.
        auto unpacked = platform.nativePathOf (object.target.withFileExtension ("")) + "\\";

        for (auto& file : othersFiles)
            if (file.equalsIgnoreCase (target) || (object.isNestedArchive && file.startsWithIgnoreCase (unpacked)))
                return true;

        return false;
    }
}

bool ChecksBeforeWriting::installFoldersAllowed (RunState& run)
{
    // For the current user alone, never where the installation for everyone has its files.
    juce::StringArray everyonesFiles;

    // In any other scope the list stays empty and the comparison below matches nothing.
    if (run.plan.scope == InstallScope::user)
        everyonesFiles = findInstalledProduct (run.plan.appUuid, run.plan.appName, InstallScope::machine).record.allFiles();

    for (auto& object : run.plan.objects)
    {
        // An object without a folder has no place to judge, so all the checks below are passed
        // over. Otherwise the first object refused ends the loop, and only that one is reported.
        if (object.folder == juce::File())
            continue;

        if (otherScopeHasItThere (object, everyonesFiles, run.platform))
        {
            run.addError ("Nothing was installed: " + object.name() + " would go to " + object.folderText
                          + ", where the installation for everyone on this computer has it. Choose another folder.");
            return false;
        }

        auto resolved = run.platform.resolvedPathOf (object.folder);

        if (resolved.isEmpty())
            continue;   // no drive of that name: writing there fails and says so

        // The rule judges the resolved path while the message shows folderText, the two differing
        // where a link leads elsewhere.
        if (auto check = checkInstallFolder (resolved); check.failed())
        {
            run.addError ("Nothing was installed: " + object.name() + " would go to " + object.folderText + ", and "
                          + check.getErrorMessage() + ".");
            return false;
        }

        // Without administrator rights, a folder the user cannot write stops the run now rather
        // than half-way through writing.
        if (run.plan.scope == InstallScope::user && ! userCanWriteIn (run.platform, object.folder))
        {
            run.addError ("Nothing was installed: " + object.name() + " would go to " + object.folderText
                          + ", where you cannot write without administrator rights. Choose a folder of your own, or install for "
                          + "everyone on this computer.");
            return false;
        }
    }

    return true;
}

bool ChecksBeforeWriting::installedVersionAccepted (RunState& run)
{
    // With nothing installed there is no version to compare, and no line goes to the log.
    if (! run.installed.isInstalled())
        return true;

    const auto& appName = run.plan.appName;
    const auto& version = run.plan.appVersion;
    const auto& old = run.installed.version;

    switch (installKindFor (old, version))
    {
        case InstallKind::firstInstall: break;
        case InstallKind::update: run.log ("Updating " + appName + " " + old + " to " + version); break;
        case InstallKind::repair: run.log ("Repairing " + appName + " " + old); break;
        case InstallKind::replacement:
            run.log ("The installed version " + old + " and this installer's " + version
                     + " could not be compared: installing " + version + " as an update");
            break;
        case InstallKind::downgrade:
            if (run.plan.downgradeAllowed)
            {
                run.log ("Replacing " + appName + " " + old + " with the older " + version);
                break;
            }

            // With 2.1.0 installed and 2.0.0 in this installer, a run without downgradeAllowed
            // ends here. The kind is set besides the error so that the caller can tell this
            // refusal from an ordinary failure.
            run.outcome.kind = InstallationOutcome::Kind::downgradeRefused;
            run.addError ("Nothing was installed: " + appName + " " + old + " is installed, which is newer than this installer's "
                          + version + ". To install the older version, confirm it on the welcome page, or run the installer with --allow-downgrade.");
            return false;
    }

    return true;
}

bool ChecksBeforeWriting::noFileInUse (RunState& run)
{
    // The installed record goes in beside the plan, so files known only from the earlier
    // installation are asked about too.
    auto held = findHeldFiles (replacedBy (run.plan, run.installed.record, run.platform).files);

    if (held.isEmpty())
        return true;

    // Files are moved only when the plan asks for it. Should the move fail, control falls through
    // to the refusal below, with the same list of held files.
    if (run.plan.replaceInUse && HeldFilesAside::moveAsideForRestart (run, held))
        return true;

    juce::StringArray reasons;

    for (auto& file : held)
        reasons.add (inUseMessage (file));

    run.outcome.heldFiles = held;
    run.refuseBeforeWriting (InstallationOutcome::Kind::filesInUse, reasons);
    return false;
}

// Needs run.archive opened already: the sizes come from the payload itself, together with those of
// the nested archives in the inputs.
bool ChecksBeforeWriting::enoughSpace (RunState& run)
{
    juce::Array<ManifestObject> objects;

    for (auto& object : run.plan.objects)
        objects.add (object.manifest);

    auto bytes = bytesPerObject (*run.archive, objects, run.inputs.nestedArchiveSizes);
    // Pairs rather than a map by folder: two objects going to the same folder each keep their own
    // entry and byte count.
    std::vector<std::pair<juce::File, juce::int64>> writes;

    for (auto& object : run.plan.objects)
        if (bytes.count (object.name()) > 0)   // an object the payload lacks is reported when it is installed
            writes.emplace_back (object.folder, bytes[object.name()]);

    auto tooSmall = volumesTooSmall (writes);

    if (tooSmall.isEmpty())
        return true;

    juce::StringArray reasons;

    // Each volume that is too small gives a reason of its own, so the user learns of them together
    // and not one per attempt.
    for (auto& need : tooSmall)
        reasons.add (notEnoughSpaceMessage (need));

    run.refuseBeforeWriting (InstallationOutcome::Kind::notEnoughSpace, reasons);
    return false;
}

}   // namespace ZovAudio
