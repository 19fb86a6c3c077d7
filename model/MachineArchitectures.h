#pragma once

#include "ManifestProperties.h"

namespace ZovAudio
{

/** The machines an object is for, from its "architectures" ("x64", "arm64", "x64,arm64"; letter
    case and blanks aside); none for an object without one, which is for every machine. */
juce::StringArray architecturesOf (const ManifestObject& object);

/** Whether the object is installed on a machine of this architecture ("x64", "arm64"). */
bool isForMachine (const ManifestObject& object, const juce::String& machine);

/** The objects of `objects` that are for this machine, in order. */
juce::Array<ManifestObject> objectsForMachine (const juce::Array<ManifestObject>& objects, const juce::String& machine);

/** Why an object is left out on this machine: "Quorvex Light.clap is for arm64 machines, and this one is x64". */
juce::String notForThisMachineText (const ManifestObject& object, const juce::String& machine);

}   // namespace ZovAudio
