/*
 * Decides which manifest objects belong on a machine by comparing architecture names in lower
 * case. Each decision and the message read the names through architecturesOf, so they agree on how
 * the text is split.
 */
#include "MachineArchitectures.h"

namespace ZovAudio
{

juce::StringArray architecturesOf (const ManifestObject& object)
{
    auto names = juce::StringArray::fromTokens (object.architectures.toLowerCase(), ",", {});
    // Trimming comes first so that blank entries go too: "x64, ,ARM64" gives x64 and arm64.
    names.trim();
    names.removeEmptyStrings();
    return names;
}

bool isForMachine (const ManifestObject& object, const juce::String& machine)
{
    const auto names = architecturesOf (object);
    return names.isEmpty() || names.contains (machine.toLowerCase());
}

juce::Array<ManifestObject> objectsForMachine (const juce::Array<ManifestObject>& objects, const juce::String& machine)
{
    juce::Array<ManifestObject> here;

    for (auto& object : objects)
        if (isForMachine (object, machine))
            here.add (object);

    return here;
}

juce::String notForThisMachineText (const ManifestObject& object, const juce::String& machine)
{
    return object.objectName + " is for " + architecturesOf (object).joinIntoString (" and ") + " machines, and this one is " + machine;
}

}   // namespace ZovAudio
