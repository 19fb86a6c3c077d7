#pragma once

// The duties of this step (see docs/the-house.md, "The duties of a step")
//   reads:      its inputs alone (plan, payload, nested archive sizes, installed product, entry's
//               icon, pauses, platform) and the host's stop
//   writes:     through its steps: the lock, the journal, the staged files and the swap, the
//               post-install programs started, the record, script and entry; the log to the host
//   on failure: an outcome saying what failed; until the swap ends every target is as it was
//               (nothingChanged; a killed run's leftovers may have been finished or undone), after
//               it the new files stay and the errors say what is missing

#include "InstallationOutcome.h"
#include "InstallPlan.h"
#include "InstalledProduct.h"

#include <map>

namespace ZovAudio
{

/** Everything an installation run works on, handed in: nothing of it is looked up by the run. */
struct InstallationInputs
{
    explicit InstallationInputs (Platform& p = Platform::get()) : platform (p) {}

    InstallPlan plan;
    std::unique_ptr<juce::InputStream> payload;               // the payload ZIP
    std::map<juce::String, juce::int64> nestedArchiveSizes;   // what each nested archive unpacks to
    InstalledProduct installed;                               // what this machine has (see findInstalledProduct)
    juce::MemoryBlock entryIcon;                              // the entry's icon.ico
    InstallationPauses pauses;
    Platform& platform;

    /** Called at each named step ("writing", "swapping", "half-swapped", "swapped"): a check
        ends the process there, as a power cut would (see stopAtStepFromEnvironment). */
    std::function<void (const char* step)> atStep;
};

/** The steps of ZOV_STOP_AT: the process ends at the step the environment names. */
void stopAtStepFromEnvironment (const char* step);

/** Installs `inputs.plan` all or nothing, on the calling thread:
    - before writing: the saved choices trusted, the uninstaller's folder allowed, one run of the
      product at a time, the installed version accepted, an interrupted run finished or undone,
      no file in use, room on every volume (ChecksBeforeWriting);
    - staging: every object written beside its target, the journal noting each file and folder
      first; then every target swapped in (StagedInstall);
    - once in place: the post-install programs, then the record, the script and the entry
      (RecordAndEntry).
    A stop from the host ends it with `stopped`, every file as it was. */
InstallationOutcome runInstallation (InstallationInputs inputs, InstallationHost& host);

}   // namespace ZovAudio
