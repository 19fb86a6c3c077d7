#pragma once

// The duties of this step (see docs/the-house.md, "The duties of a step")
//   reads:      the plan (objects, for this machine), the folder chosen, the payload; the platform:
//               native and resolved paths; the disk: what is in the way, each volume's free space
//   writes:     each object's files below "<folder>\<object>" staged and swapped in as an
//               installation does (StagedInstall, StagedFiles); the log; no journal, record, script,
//               registry entry or icon
//   on failure: the outcome failed (or stopped, notEnoughSpace); every staged file and made
//               folder removed, nothing in place changed

#include "InstallationRun.h"

namespace ZovAudio
{

/** An extract-only copy: the chosen objects' files written below one folder, each object in a
    subfolder of its own, unpacked and checked as an installation writes them and put in place
    all or nothing. Nothing else of an installation happens: no record, journal, script, registry
    entry or icon, no program started, and nothing that needs administrator rights. */
namespace Extraction
{
    /** The plan of a copy into `folder`: `installPlan`'s objects (those for this machine), each
        going to the subfolder named after it (folderNameFor; " (2)" and on where two names would
        meet), and none of an installation's own files. An uninstaller object is left out: there
        is no installation for it to remove. */
    InstallPlan planInto (const juce::File& folder, const InstallPlan& installPlan, Platform& platform = Platform::get());

    /** The subfolders of `plan` (from planInto) that are there already, as native paths: a copy
        never writes into, over or beside what a user keeps there. */
    juce::StringArray inTheWay (const InstallPlan& plan, Platform& platform = Platform::get());

    /** Writes the copy of `inputs.plan` (an installation's plan, of the objects chosen) into
        `folder`, on the calling thread, with its log lines to `host`. The outcome is succeeded;
        notEnoughSpace when the folder's volume is too small; or failed, with nothing written
        (nothing to copy, a subfolder in the way, a folder the install folder rule refuses) or
        everything taken back (an entry damaged or a file that cannot be written). A stop from the
        host takes everything back too. `installedObjects` says where each object's files are. */
    InstallationOutcome run (const juce::File& folder, InstallationInputs inputs, InstallationHost& host);
}

}   // namespace ZovAudio
