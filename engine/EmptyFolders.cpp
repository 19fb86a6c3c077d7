/*
 * Removes folders that hold nothing, hidden files counted as content, and walks a list from its
 * end so that children go before their parents.
 */
#include "EmptyFolders.h"

namespace ZovAudio
{

bool EmptyFolders::removeIfEmpty (const juce::File& folder)
{
    return folder.isDirectory() && ! folder.isSymbolicLink()
           && folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories) == 0 && folder.deleteFile();
}

void EmptyFolders::removeIfEmpty (const juce::Array<juce::File>& parentsFirst)
{
    for (int i = parentsFirst.size(); --i >= 0;)
        removeIfEmpty (parentsFirst.getReference (i));
}

}   // namespace ZovAudio
