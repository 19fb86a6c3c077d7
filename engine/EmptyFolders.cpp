/*
 * Removes a folder only once it has proved real, unlinked and childless, in that order; in a list,
 * one that stays does not stop the rest.
 */
#include "EmptyFolders.h"
#include "../platform/Disk.h"

namespace ZovAudio
{

bool EmptyFolders::removeIfEmpty (const juce::File& folder)
{
    return Disk::isFolder (folder) && ! Disk::isLink (folder) && Disk::childrenOf (folder, false).isEmpty() && Disk::remove (folder);
}

void EmptyFolders::removeIfEmpty (const juce::Array<juce::File>& parentsFirst)
{
    for (int i = parentsFirst.size(); --i >= 0;)
        removeIfEmpty (parentsFirst.getReference (i));
}

}   // namespace ZovAudio
