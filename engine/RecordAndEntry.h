#pragma once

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
