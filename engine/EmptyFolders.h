#pragma once

// The duties of this step (see docs/the-house.md, "The duties of a step")
//   reads:      the folders it is given; the disk: whether each is a real folder and empty
//   writes:     removes each empty one that is no link (the one exception of the own-files check)
//   on failure: the folder stays; false

#include <juce_core/juce_core.h>

namespace ZovAudio
{

/** The one way a run removes the folders it made or an earlier version left: only a real folder
    (never a link or junction to one, which would lead elsewhere) with nothing in it. */
namespace EmptyFolders
{
    /** Removes `folder` when it is an empty folder and no link; true when it went. */
    bool removeIfEmpty (const juce::File& folder);

    /** Each of `parentsFirst` (in the order they were made) that is empty by its turn, deepest
        first, so a folder made inside another goes before it. */
    void removeIfEmpty (const juce::Array<juce::File>& parentsFirst);
}

}   // namespace ZovAudio
