#pragma once

#include "../../model/UserChoices.h"

namespace Installer
{

/** What the user chose on the welcome page, one entry per visible object (the folder is the one
    shown under the row). */
using ZovAudio::ObjectChoice;

/** Replaces the persisted tree's "Manifest" child by a copy of the shipped manifest and applies
    the choices (ZovAudio::applyChoices). */
void writeInstallChoices (juce::ValueTree persistedTree, const juce::ValueTree& shippedManifest,
                          const juce::Array<ObjectChoice>& choices);

/** The choices writeInstallChoices saved, one per visible object of the shipped manifest: ticked
    when the saved copy still has the object, with the folder saved for it; none when no choices
    are saved. */
juce::Array<ObjectChoice> readSavedChoices (const juce::ValueTree& persistedTree, const juce::ValueTree& shippedManifest);

/** Whether the choices install anything at all on a machine of this architecture (mandatory and
    hidden objects for it count; "" counts every object). */
bool choicesInstallSomething (const juce::ValueTree& shippedManifest, const juce::Array<ObjectChoice>& choices,
                              const juce::String& machine = {});

}   // namespace Installer
