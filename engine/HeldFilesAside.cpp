#include "HeldFilesAside.h"
#include "RunFiles.h"
#include "../platform/Disk.h"

namespace ZovAudio
{

namespace
{
    // Beside the file, under a name nothing else uses. Whatever has that name already (a copy
    // an earlier run left to the restart, or anything else) stays as it is.
    juce::File asideNameFor (const juce::File& file)
    {
        auto aside = file.getSiblingFile (file.getFileName() + ".zov-held");
        return Disk::exists (aside) || Disk::isLink (aside) ? aside.getNonexistentSibling (false) : aside;
    }
}

bool HeldFilesAside::moveAsideForRestart (RunState& run, const juce::Array<HeldFile>& held)
{
    for (auto& file : held)
    {
        auto target = run.platform.fileForPath (file.path);
        auto aside = asideNameFor (target);

        if (! RunFiles::move (target, aside))
        {
            run.log ("Could not move " + file.path + " aside.");
            putBack (run);
            return false;
        }

        run.movedAside.emplace_back (target, aside);

        if (! RunFiles::removeAtNextRestart (aside))
            run.log ("The system did not take " + run.platform.nativePathOf (aside) + " for removal at the next restart: remove it then.");
    }

    for (auto& file : held)
        run.log (inUseMessage (file).upToFirstOccurrenceOf (". ", false, false)
                 + ": it is replaced now, and its old copy is removed at the next restart.");

    run.restartNeeded = true;
    return true;
}

void HeldFilesAside::putBack (RunState& run)
{
    for (auto& [target, aside] : run.movedAside)
        if (! Disk::isFile (target) && Disk::isFile (aside))
            RunFiles::move (aside, target);
}

}   // namespace ZovAudio
