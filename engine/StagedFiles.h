#pragma once

// The duties of this step (see docs/the-house.md, "The duties of a step")
//   reads:      the targets, whether each had an old file and is a folder written whole; the disk:
//               what is at each target, its staged and aside names and a folder's mark
//   writes:     only names of its own, through RunFiles: the old file moved to "<name>.zov-old" and
//               removed once all are in place, "<name>.zov-new" moved into place (or removed when
//               discarded), ".zov-whole" marks removed
//   on failure: swapIn takes back every target it touched (old file back, new one under its staged
//               name) and names the file; what cannot be removed is handed back to be named

#include "StagedTarget.h"

namespace ZovAudio
{

/** A run's new files, written beside their targets under a temporary name and put in place
    together only when every object of the run is written: until then no target changes, and a
    run that fails leaves every target as it was. A folder the run makes whole (one that was not
    there) may be written under the temporary name with everything in it, its files under their
    own names: it is then one target, put in place with one rename (`StagedTarget::wholeFolder`;
    a folder is never there before, so never moved aside).

    Putting them in place moves each old file aside and the new one in; when one cannot be moved,
    every target done so far gets its old file back. The journal (see StagingJournal in Journal.h) lets the
    next run finish or undo what a killed run left half done. */
namespace StagedFiles
{
    /** Where the new file for `target` is written first: "<name>.zov-new" beside it. */
    juce::File stagedFor (const juce::File& target);

    /** Where the old file at `target` waits while the new one takes its place: "<name>.zov-old". */
    juce::File asideFor (const juce::File& target);

    /** The mark a folder written whole carries inside until its run is finished: only a folder
        with it is one a run put in place, which an undo may take back. */
    juce::File markOf (const juce::File& folder);

    /** Why the run stops at one of its own names that something else has: the text names it. */
    juce::String inTheWay (const juce::File& file);

    /** Whether a file carries the staged name, which only the run's own files do. */
    bool isStagedName (const juce::File& file);

    /** Removes a file the run put there or moved aside, read-only or not. */
    bool removeFile (const juce::File& file);

    /** The target a staged name stands for; the file itself for any other name. */
    juce::File targetForStaged (const juce::File& staged);

    /** Removes the staged files of these targets (for a folder, what it holds too); gives back
        those that stay, which the run names (see leftBehind). */
    juce::Array<juce::File> discard (const juce::Array<StagedTarget>& targets);

    /** Removes what lies under a staged name: a file, or a folder written whole with everything
        in it (see RunFiles::removeFolder). False when something of it stays. */
    bool removeStaged (const juce::File& staged);

    /** The log line for a staged file or folder that could not be removed: never left unsaid. */
    juce::String leftBehind (const juce::File& staged);

    /** Notes for each target whether it has a file now (`hadOld`: the swap moves it aside). */
    void noteOldFiles (juce::Array<StagedTarget>& targets);

    /** Puts each staged file in place, in order, moving the old file aside where `hadOld` says
        there is one. On a failure everything done is taken back, the staged files stay for
        discard(), and the failure names the file. */
    juce::Result swapIn (const juce::Array<StagedTarget>& targets, const std::function<void (int done)>& afterEach = {});

    /** Removes the old files moved aside (where `hadOld` says there was one); those the system
        will not let go (a program still has them loaded) are handed to `stillHeld`. */
    void removeAside (const juce::Array<StagedTarget>& targets, const std::function<void (const juce::File&)>& stillHeld);

    /** Each folder put in place whole loses its mark: the run is finished and recorded. */
    void removeMarks (const juce::Array<StagedTarget>& targets);

    /** Takes a swap back, whether it stopped half-way or not: each new file in place goes back to
        its staged name and each old file returns from aside. */
    void undo (const juce::Array<StagedTarget>& targets);
}

}   // namespace ZovAudio
