#pragma once

// The duties of this step (see docs/the-house.md, "The duties of a step")
//   reads:      the plan (uninstaller, record, journal, entry's icon, main folder, names); RunState:
//               record, installed (record, uninstaller, extra paths), product folders, extra paths,
//               installed bytes, the entry's icon; the disk: what an earlier version left
//   writes:     removes what the installed version left while still as written, and its empty
//               folders; the uninstaller's folder, the install record and the script (RunFiles); the
//               registry entry and its icon (UninstallRegistryEntry); the old uninstaller and its
//               record removed once the entry names the new one; the log and errors
//   on failure: errors in RunState; every new file stays in place; no entry without a record and
//               a script, and the old uninstaller stays unless the entry names the new one

#include "RunState.h"

namespace ZovAudio
{

/** What a run does once every new file is in place: removes what the installed version has
    and this run did not write again, writes the install record and the uninstaller script, and
    the entry in the list of installed programs; then the old uninstaller goes when it moved. */
namespace RecordAndEntry
{
    /** Nothing without an uninstaller (there is no record, script or entry then). Failures are
        added to the run's errors; the files stay in place. */
    void write (RunState& run);
}

}   // namespace ZovAudio
