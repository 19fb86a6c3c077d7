#pragma once

// The duties of this step (see docs/the-house.md, "The duties of a step")
//   reads:      the held files (from the files-in-use check); RunState: moved aside; the platform:
//               paths; the disk: what is at each target and its aside name
//   writes:     each held file moved to "<name>.zov-held" (or a free name beside it) and left to the
//               system for the next restart (RunFiles); RunState: moved aside, restart needed; the log
//   on failure: false, every file moved so far back at its name

#include "RunState.h"

namespace ZovAudio
{

/** Files a program holds, replaced anyway: a program can keep a file it has loaded while it is
    renamed, so the held file moves aside ("<name>.zov-held"), the new one takes its name, and the
    system removes the old copy when it restarts. */
namespace HeldFilesAside
{
    /** Moves each held file aside and hands its old copy to the next restart; false (everything
        put back) when one cannot be moved. */
    bool moveAsideForRestart (RunState& run, const juce::Array<HeldFile>& held);

    /** A moved target the run did not write again gets its old file back. */
    void putBack (RunState& run);
}

}   // namespace ZovAudio
