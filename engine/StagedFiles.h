#pragma once

#include <juce_core/juce_core.h>

namespace ZovAudio
{

/** A run's new files, written beside their targets under a temporary name and put in place
    together only when every object of the run is written: until then no target changes, and a
    run that fails leaves every target as it was.

    Putting them in place moves each old file aside and the new one in; when one cannot be moved,
    every target done so far gets its old file back. The journal (see StagingJournal) lets the
    next run finish or undo what a killed run left half done. */
namespace StagedFiles
{
    /** Where the new file for `target` is written first: "<name>.zov-new" beside it. */
    juce::File stagedFor (const juce::File& target);

    /** Where the old file at `target` waits while the new one takes its place: "<name>.zov-old". */
    juce::File asideFor (const juce::File& target);

    /** The target a staged name stands for; the file itself for any other name. */
    juce::File targetOf (const juce::File& staged);

    /** Removes the staged files of these targets. */
    void discard (const juce::Array<juce::File>& targets);

    /** Whether each target has a file now (which the swap moves aside). */
    juce::Array<bool> whichExist (const juce::Array<juce::File>& targets);

    /** Puts each staged file in place, in order, moving the old file aside where `hadOld` says
        there is one. On a failure everything done is taken back, the staged files stay for
        discard(), and the failure names the file. */
    juce::Result swapIn (const juce::Array<juce::File>& targets, const juce::Array<bool>& hadOld,
                         const std::function<void (int done)>& afterEach = {});

    /** Removes the old files moved aside (where `hadOld` says there was one); those the system
        will not let go (a program still has them loaded) are handed to `stillHeld`. */
    void removeAside (const juce::Array<juce::File>& targets, const juce::Array<bool>& hadOld,
                      const std::function<void (const juce::File&)>& stillHeld);

    /** Takes a swap back, whether it stopped half-way or not: each new file in place goes back to
        its staged name and each old file returns from aside. */
    void undo (const juce::Array<juce::File>& targets, const juce::Array<bool>& hadOld);
}

/** What a run is doing to its targets, kept in a small file beside the install record from
    before its first file is written until its last old file is gone, so that the next run can
    finish or undo what a killed run left. Text, one item a line: "stage"; "target" lines (whether
    an old file was there, "1" or "0", the native path and the object it belongs to); "staged" lines (a file written under
    its staged name) and "made" lines (a folder the run made), in the order they happened. */
struct StagingJournal
{
    enum class Stage
    {
        writing,    // files are being written under their staged names: undo = remove them
        swapping,   // targets are being replaced: undo = put every old file back, remove the new
        swapped     // every target is new: finish = remove the old files (the entry may still be the old one's)
    };

    Stage stage = Stage::writing;
    juce::Array<juce::File> targets;
    juce::Array<bool> hadOld;
    juce::StringArray objects;   // each target's object, by name
    juce::Array<juce::File> staged, made;

    juce::String toText (const std::function<juce::String (const juce::File&)>& nativePath) const;
    static std::optional<StagingJournal> fromText (const juce::String& text,
                                                   const std::function<juce::File (const juce::String&)>& fileFor);

    /** The journal's line for a file about to be written under its staged name, or a folder about
        to be made: appended as the run goes. */
    static juce::String lineFor (const juce::String& nativePath, bool isFolder);

    /** What the next run does with it: a run that stopped before its swap finished is undone, one
        whose swap finished is finished. Only files under a staged name are removed, and made
        folders only when empty. Returns a line for the log. */
    juce::String recover (const std::function<void (const juce::File&)>& stillHeld) const;
};

}   // namespace ZovAudio
