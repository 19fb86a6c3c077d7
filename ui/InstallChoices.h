#pragma once

#include "../model/ManifestProperties.h"

namespace Installer
{

/** What the user chose on the welcome page, one entry per visible object. */
struct ObjectChoice
{
    ZovAudio::ManifestObject object;
    bool ticked = false;
    juce::String installPath;   // the folder shown under the row
};

/** Replaces the persisted tree's "Manifest" child by a copy of the shipped manifest and applies
    the choices: an optional object left unticked goes; a chosen folder replaces the default of
    an object that allows one. Mandatory objects stay whatever their box shows. */
void writeInstallChoices (juce::ValueTree persistedTree, const juce::ValueTree& shippedManifest,
                          const juce::Array<ObjectChoice>& choices);

/** The choices writeInstallChoices saved, one per visible object of the shipped manifest: ticked
    when the saved copy still has the object, with the folder saved for it; none when no choices
    are saved. */
juce::Array<ObjectChoice> readSavedChoices (const juce::ValueTree& persistedTree, const juce::ValueTree& shippedManifest);

/** Whether the choices install anything at all (mandatory and hidden objects count). */
bool choicesInstallSomething (const juce::ValueTree& shippedManifest, const juce::Array<ObjectChoice>& choices);

} // namespace Installer
