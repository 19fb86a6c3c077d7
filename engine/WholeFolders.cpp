#include "WholeFolders.h"
#include "StagedFiles.h"

namespace ZovAudio
{

juce::String namesBelow (const juce::File& path, const juce::File& folder)
{
    jassert (path.isAChildOf (folder));
    return path.getFullPathName().substring (folder.getFullPathName().length()).trimCharactersAtStart (juce::File::getSeparatorString());
}

namespace
{
    // Whether `path` lies below the folder whose path with a separator at its end is `prefix`,
    // from the text: these paths are all made the same way, from the extraction's folder, and
    // a look up every level (juce::File::isAChildOf) costs more than writing a small file.
    bool liesBelow (const juce::String& path, const juce::String& prefix)
    {
        return juce::File::areFileNamesCaseSensitive() ? path.startsWith (prefix) : path.startsWithIgnoreCase (prefix);
    }
}

void WholeFolders::add (const juce::File& target)
{
    if (targets.contains (target))
        return;

    auto staged = StagedFiles::stagedFor (target);
    targets.add (target);
    stagedFolders.add (staged);
    stagedPrefixes.add (staged.getFullPathName() + juce::File::getSeparatorString());
}

void WholeFolders::remove (const juce::File& target)
{
    if (auto i = targets.indexOf (target); i >= 0)
    {
        targets.remove (i);
        stagedFolders.remove (i);
        stagedPrefixes.remove (i);
    }
}

std::optional<juce::File> WholeFolders::stagedFolderOf (const juce::File& target) const
{
    if (auto i = targets.indexOf (target); i >= 0)
        return stagedFolders[i];

    return std::nullopt;
}

bool WholeFolders::isStagedFolder (const juce::File& path) const
{
    return stagedFolders.contains (path);
}

bool WholeFolders::isInside (const juce::File& path) const
{
    for (auto& prefix : stagedPrefixes)
        if (liesBelow (path.getFullPathName(), prefix))
            return true;

    return false;
}

juce::File WholeFolders::placedPathOf (const juce::File& path) const
{
    for (int i = 0; i < targets.size(); ++i)
    {
        if (path == stagedFolders.getReference (i))
            return targets[i];

        if (liesBelow (path.getFullPathName(), stagedPrefixes[i]))
            return targets.getReference (i).getChildFile (path.getFullPathName().substring (stagedPrefixes[i].length()));
    }

    return path;
}

}   // namespace ZovAudio
