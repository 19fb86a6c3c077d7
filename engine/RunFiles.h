#pragma once

#include <juce_core/juce_core.h>

namespace ZovAudio
{

/** What a run deletes, moves or writes for itself: its temporary names, the journal, the record,
    the script, the icon, and the folders it makes. Each goes through the platform's checked
    calls, so that a link or junction planted in a file's place is refused rather than followed:
    nothing is ever done to what it points to. The folder a file lies in is taken as it is; the
    run checked it before. No other engine file writes, moves or deletes (tests/own_files_check.sh
    says so). */
namespace RunFiles
{
    /** Removes the file (read-only or not); true when it is gone or was never there. */
    bool remove (const juce::File& file);

    /** Gives the file a name beside it that is free; false when it is absent, the name is
        taken, or either is not plain. */
    bool move (const juce::File& from, const juce::File& to);

    /** The same for a folder of the run's own, with everything in it. */
    bool moveFolder (const juce::File& from, const juce::File& to);

    /** Removes a folder of the run's own with the files and folders in it; a link or junction
        inside is not followed and stays (so does the folder holding it). True when it is gone. */
    bool removeFolder (const juce::File& folder);

    /** Replaces the file with one holding `content` (written beside it, then moved over it). */
    bool replace (const juce::File& file, const juce::MemoryBlock& content);

    /** The same, for text with Windows line ends. */
    bool replaceWithText (const juce::File& file, const juce::String& text);

    /** Makes the folder and those above it that are missing; true when it is there. */
    bool makeFolder (const juce::File& folder);

    /** Has the system remove the file at the next restart; false when it refuses. */
    bool removeAtNextRestart (const juce::File& file);
}

}   // namespace ZovAudio
