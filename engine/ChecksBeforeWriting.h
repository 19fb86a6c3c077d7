#pragma once

#include "RunState.h"

namespace ZovAudio
{

/** The checks of a run before it writes anything. Each returns false when the run must not go
    on, with the outcome (and its reasons) set in the state; nothing is written either way. */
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
