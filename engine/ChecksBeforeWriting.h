#pragma once

// The duties of this step (see docs/the-house.md, "The duties of a step")
//   reads:      the plan (objects, folders, scope, the trusted choices, the uninstaller, downgrade
//               agreed, replace-in-use); RunState: installed, archive, the nested archives' sizes;
//               the platform: resolved paths, the installation for everyone, who holds a file,
//               each volume's free space
//   writes:     the log; RunState: errors, outcome (kind, held files); a probe file
//               ".zov-write-check-<random>" made and removed in a folder for the current user alone;
//               with replace-in-use, held files moved aside (HeldFilesAside)
//   on failure: false, the outcome's kind and reasons set; nothing written, the probe gone; files
//               moved aside go back (HeldFilesAside::putBack, by the run)

#include "RunState.h"

namespace ZovAudio
{

/** The checks of a run before it writes anything. Each returns false when the run must not go
    on, with the outcome (and its reasons) set in the state; nothing of the installation is
    written either way (a probe file and files moved aside are the only changes: see above). */
namespace ChecksBeforeWriting
{
    /** There is something to install, and the saved choices match this installer. */
    bool choicesUsable (RunState& run);

    /** The uninstaller is for this machine, and it and its record would sit where only
        administrators can write. */
    bool uninstallerFolderAllowed (RunState& run);

    /** Every folder the run writes to passes the install folder rule also as the system resolves
        it: a link or a short name must not lead into the Windows folder. */
    bool installFoldersAllowed (RunState& run);

    /** What is installed already may be replaced: an update, a repair, or a downgrade the user
        agreed to. Says in the log which it is. */
    bool installedVersionAccepted (RunState& run);

    /** No program holds a file the run would replace or remove (asked again here: the copy
        without rights may have asked, but its answer is not trusted); with replaceInUse, held
        files are moved aside for the restart instead. */
    bool noFileInUse (RunState& run);

    /** Every volume has room for what the run writes there. Each file is written beside the one
        it replaces, which goes only after the swap, so it counts whole. */
    bool enoughSpace (RunState& run);
}

}   // namespace ZovAudio
