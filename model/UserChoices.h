#pragma once

#include "ManifestProperties.h"

namespace ZovAudio
{

/** What the user chose for one object, in the window or on the command line. */
struct ObjectChoice
{
    ManifestObject object;
    bool ticked = false;
    juce::String installPath;   // the folder chosen; "" or the default leaves the default
};

/** Applies the user's choices to a copy of the shipped manifest, the one rule for the window and
    the command line: an optional object left unticked goes; a chosen folder replaces the default
    of an object that allows one. Mandatory objects stay whatever their choice says, and objects
    without a choice stay as shipped. Call with the manifest lock held. */
void applyChoices (ManifestProperties& manifestCopy, const juce::Array<ObjectChoice>& choices);

}   // namespace ZovAudio
