#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace ZovAudio
{

/** The manifest copy that reaches the worker lies in a file in the user's own writable folder,
    and the elevated copy acts on it with administrator rights. It is trusted only as far as the
    user's choices go: compared with the embedded manifest, the header attributes are equal and
    the objects are the same, in the same order, with the same attributes, except that optional
    objects may be missing and objects that allow a user path may carry another
    "defaultInstallPath". Every object's folder must pass checkInstallFolder, whatever its source.
    Anything else fails, with a text that says what differs. */
juce::Result checkPersistedManifest (const juce::ValueTree& persisted, const juce::ValueTree& embedded);

}   // namespace ZovAudio
