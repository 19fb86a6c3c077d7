/*
 * Edits the manifest copy in place, one choice at a time, addressing each object by its
 * objectPath.
 */
#include "UserChoices.h"

namespace ZovAudio
{

void applyChoices (ManifestProperties& manifestCopy, const juce::Array<ObjectChoice>& choices)
{
    for (auto& choice : choices)
    {
        auto& object = choice.object;

        // A mandatory object left unticked falls through to the folder check, so its chosen folder
        // still applies.
        if (object.installationOptional && ! choice.ticked)
            manifestCopy.removeObject (object.objectPath);
        else if (object.allowUserPath && choice.installPath.isNotEmpty() && choice.installPath != object.defaultInstallPath)
            manifestCopy.setObjectInstallPath (object.objectPath, choice.installPath);
    }
}

}   // namespace ZovAudio
