#pragma once

// The duties of this step (see docs/the-house.md, "The duties of a step")
//   reads:      the plan (product uuid, scope); the platform: administrator rights, the folders of
//               "C:\Program Files" and the local application data
//   writes:     "ZovInstallation_<uuid>.lock" there, made new (or a plain one taken as it is) and held
//               open by the platform until the process ends; the log for a lock it cannot hold
//   on failure: false, outcome anotherInstallationRunning with the reason in the log and errors,
//               every lock it took let go; nothing else written

#include "RunState.h"

namespace ZovAudio
{

/** One installation of a product at a time: a run holds a lock file, opened by its process alone,
    for as long as it installs; the system lets it go when the process ends, however it ends.

    Why a file in a folder of the scope's owner, and no named mutex: a name in the system's object
    namespace is the first comer's, whoever that is. Another user's program that makes the mutex
    first (with an access list that lets everyone in) holds every install and update off, and
    checking the mutex's owner does not help, since the next run has no other name to go to. A
    file can be made, and held open, only where its maker may write, and this one is shared with
    nobody and open to nobody but its own account, Administrators and SYSTEM:
    - for everyone on the computer: in "C:\Program Files", where only administrators write (and
      which every Windows has, so the product's own folders need not exist before the run makes
      them). Every run with administrator rights holds it, one for the current user alone too:
      with rights it can write wherever a run for everyone does.
    - for the current user alone: in the user's own local application data, where only that user
      (and administrators) write. Two users' runs share nothing there, so they do not wait for
      each other.
    A run for one user without rights never waits for a run for everyone (nothing a user can hold
    may hold an administrator's run off), nor the other way round: they write to different folders,
    and a user's run refuses those where the installation for everyone has its files.

    A plain file already at the lock's name is held as it is and left unchanged (one a power cut
    left, which holds what a lock holds, goes when released); a link, a folder or a file the run
    cannot open there holds nothing: the run goes on without that lock and says so in the log, and
    nothing there is followed or changed. */
namespace InstallationLock
{
    /** The lock files a run of `plan` holds, in the order taken. */
    juce::Array<juce::File> filesFor (const InstallPlan& plan, Platform& platform);

    /** Holds every lock file of the run into `held`. False when another run of the product holds
        one: the outcome is anotherInstallationRunning, with the reason in the log and the errors. */
    bool hold (RunState& run, std::vector<std::unique_ptr<Platform::HeldLock>>& held);
}

}   // namespace ZovAudio
