#pragma once

// The duties of this step (see docs/the-house.md, "The duties of a step")
//   reads:      the plan (objects, main folder, journal, scope); RunState: archive, the staged
//               targets, made folders, the host's stop; the disk: what is at each target
//   writes:     the journal's folder (protected, for everyone) and the journal; the main folder;
//               each object's files as "<name>.zov-new" beside its target, a new folder whole as
//               "<folder>.zov-new" (WholeFolders); then the swap (StagedFiles); RunState: record,
//               staged targets, made folders, extra paths, programs to run, outcome, errors; the log
//   on failure: errors in RunState; leaveEverythingAsItWas removes every staged file and made
//               folder, puts back what was moved aside, and removes the journal: no target changed

#include "RunState.h"

namespace ZovAudio
{

/** Writing a run's objects beside their targets and putting them in place together: nothing on
    disk changes until every object is written, and a run that fails leaves every file as it was.
    The journal notes each staged file and made folder before it is on disk. */
namespace StagedInstall
{
    /** Opens the journal and makes the main folder (both the installation's own). */
    void begin (RunState& run);

    /** Writes one object's payload entry under staged names, with its log lines; a failure is
        added to the run's errors. */
    void writeObject (RunState& run, const PlannedObject& object);

    /** Moves every staged file into place, the journal written first; false, everything as it
        was, when one cannot be. The journal stays until the record and the entry name the new
        files. */
    bool putEverythingInPlace (RunState& run);

    /** Everything is in place and recorded: the folders put in place whole lose their mark, and
        the journal goes. */
    void finish (RunState& run);

    /** Removes every staged file and the folders this run made, puts back held files moved
        aside, and removes the journal: no target has changed. */
    void leaveEverythingAsItWas (RunState& run);
}

}   // namespace ZovAudio
