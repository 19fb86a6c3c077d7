#pragma once

#include "../model/ManifestProperties.h"

namespace ZovAudio
{

/** Everything one installation works from, fixed on the message thread before the worker starts:
    the worker reads nothing else, so it needs no lock and can be run on its own. */
struct InstallPlan
{
    juce::String appName, appVersion, appUuid, companyName, webLink;

    /** The objects to install, the user's choices applied (folders as chosen, placeholders still
        in them), in the manifest's order. */
    juce::Array<ManifestObject> objects;

    /** Every object of this version, chosen or not. */
    juce::StringArray productObjects;

    /** Whether the saved choices may be acted on: they must match this installer's own manifest. */
    juce::Result trusted = juce::Result::ok();

    /** The user agreed to replace a newer installed version with this one. */
    bool downgradeAllowed = false;

    /** Files a program holds are moved aside and replaced; the old copies go at the next restart. */
    bool replaceInUse = false;

    /** The plan of the choices saved in `persistedTree` (its "Manifest" child and the state beside
        it), checked against the manifest this installer carries. */
    static InstallPlan fromSavedChoices (const juce::ValueTree& persistedTree);
};

/** An object's folder on this system, its placeholders resolved. */
juce::File folderOf (const ManifestObject& object);

/** Where an object's payload entry lands (for a nested archive, the archive's own name). */
juce::File targetOf (const ManifestObject& object);

}   // namespace ZovAudio
