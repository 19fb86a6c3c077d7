/*
 * Splits paths into names, outermost first, for the platform code to walk down or to append again
 * to a resolved folder.
 */
#include "OwnFiles.h"

namespace ZovAudio::OwnFiles
{

std::optional<juce::StringArray> namesBelow (const juce::File& root, const juce::File& path)
{
    if (path == root)
        return juce::StringArray();

    if (root.getFullPathName().isEmpty() || ! path.isAChildOf (root))
        return std::nullopt;

    juce::StringArray names;

    // Ends because path lies below root: with root C:\A, the path C:\A\B\c gives B, c.
    for (auto f = path; f != root; f = f.getParentDirectory())
        names.insert (0, f.getFileName());

    return names;
}

juce::File nearestExisting (const juce::File& path, juce::StringArray& missingNames)
{
    auto existing = path;

    // A top folder is its own parent, which stops the climb even when nothing exists.
    while (! existing.exists() && existing.getParentDirectory() != existing)
    {
        missingNames.insert (0, existing.getFileName());
        existing = existing.getParentDirectory();
    }

    return existing;
}

}   // namespace ZovAudio::OwnFiles
