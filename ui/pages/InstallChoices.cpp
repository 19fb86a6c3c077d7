/*
 * Converts between the welcome page's choices and the manifest copy kept in the persisted tree.
 * Each function holds the manifest lock throughout, and objects are matched by their objectPath.
 * The shipped manifest is only a source: choices are applied to the copy.
 */
#include "InstallChoices.h"
#include "../../model/MachineArchitectures.h"

namespace Installer
{

using ZovAudio::ManifestProperties;

void writeInstallChoices (juce::ValueTree persistedTree, const juce::ValueTree& shippedManifest,
                          const juce::Array<ObjectChoice>& choices)
{
    const juce::ScopedLock sl (ZovAudio::getManifestLock());

    // A ValueTree is a reference to shared data, so filling this child changes the caller's
    // persisted tree.
    auto copy = persistedTree.getOrCreateChildWithName (ZovAudio::Ids::Manifest, nullptr);
    // Emptied first, so that nothing of an earlier save, such as an object left out then, survives
    // into the new copy.
    copy.removeAllChildren (nullptr);
    copy.removeAllProperties (nullptr);
    copy.copyPropertiesAndChildrenFrom (shippedManifest, nullptr);

    ManifestProperties userManifest (false);
    userManifest.setTree (copy);
    ZovAudio::applyChoices (userManifest, choices);
}

juce::Array<ObjectChoice> readSavedChoices (const juce::ValueTree& persistedTree, const juce::ValueTree& shippedManifest)
{
    const juce::ScopedLock sl (ZovAudio::getManifestLock());
    auto copy = persistedTree.getChildWithName (ZovAudio::Ids::Manifest);

    // No saved copy gives an empty array, which differs from saved choices with nothing ticked:
    // those still have an entry per visible object.
    if (! copy.isValid())
        return {};

    ManifestProperties shipped (false), saved (false);
    shipped.setTree (shippedManifest);
    saved.setTree (copy);
    const auto savedObjects = saved.getObjects();
    juce::Array<ObjectChoice> choices;

    for (auto& object : shipped.getObjects())
    {
        if (! object.visible)
            continue;

        // Starts unticked with the shipped folder; a match in the saved copy ticks it and takes
        // over the saved folder. The object itself comes from the shipped manifest either way.
        ObjectChoice choice { object, false, object.defaultInstallPath };

        for (auto& kept : savedObjects)
            if (kept.objectPath == object.objectPath)
                choice = { object, true, kept.defaultInstallPath };

        choices.add (choice);
    }

    return choices;
}

bool choicesInstallSomething (const juce::ValueTree& shippedManifest, const juce::Array<ObjectChoice>& choices,
                              const juce::String& machine)
{
    const juce::ScopedLock sl (ZovAudio::getManifestLock());

    ManifestProperties manifest (false);
    manifest.setTree (shippedManifest);
    const auto objects = manifest.getObjects();

    for (auto& object : objects)
    {
        // Comes before the test below, so a mandatory object for another architecture doesn't
        // count.
        if (machine.isNotEmpty() && ! ZovAudio::isForMachine (object, machine))
            continue;

        // The user can't turn these off, so one is enough whatever the choices say.
        if (! object.visible || ! object.installationOptional)
            return true;

        for (auto& choice : choices)
            if (choice.object.objectPath == object.objectPath && choice.ticked)
                return true;
    }

    return false;
}

}   // namespace Installer
