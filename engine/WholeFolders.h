#pragma once

// The duties of this step (see docs/the-house.md, "The duties of a step")
//   reads:      the targets it is given; nothing on disk
//   writes:     nothing: it names the staged folder of each new folder, which ZipEntryWriter writes
//   on failure: cannot fail

#include <juce_core/juce_core.h>

#include <optional>

namespace ZovAudio
{

/** The folders a staged run writes whole: each one that was not there is written under its
    staged name with everything in it (see StagedFiles), and put in place with one rename. Shared
    by the run's extractions, so that what a second object puts in the same new folder goes into
    the same staged one. */
class WholeFolders
{
public:
    /** The staged folder written for `target`, if it is one of them. */
    std::optional<juce::File> stagedFolderOf (const juce::File& target) const;

    void add (const juce::File& target);
    void remove (const juce::File& target);

    /** True for a staged folder of one of them. */
    bool isStagedFolder (const juce::File& path) const;

    /** True for a path inside a staged folder of one of them. */
    bool isInside (const juce::File& path) const;

    /** Where a path written inside a staged folder will be once it is in place; any other path
        as it is. */
    juce::File placedPathOf (const juce::File& path) const;

private:
    juce::Array<juce::File> targets, stagedFolders;
    juce::StringArray stagedPrefixes;   // each staged folder's path with a separator at its end
};

/** `path` below `folder` as the names between them ("Bank 05\Kick.wav"), from the text alone:
    juce::File::getRelativePathFrom first looks on the disk whether `folder` is a file, which under
    Wine costs a search through the folder above, for every file. `path` must lie below `folder`. */
juce::String namesBelow (const juce::File& path, const juce::File& folder);

}   // namespace ZovAudio
