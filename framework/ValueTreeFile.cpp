#include "ValueTreeFile.h"
#include "ValueTreeFileReader.h"
#include "../platform/Platform.h"

#include <iostream>

namespace ZovAudio
{

ValueTreeFile::ValueTreeFile (juce::ValueTree treeToKeep, juce::File fileToUse, Options optionsToUse)
    : juce::Thread ("ValueTreeFile"),
      tree (treeToKeep),
      file (fileToUse),
      options (std::move (optionsToUse))
{
    if (options.root == juce::File())
        options.root = file.getParentDirectory();

    startThread();
    isActive = true;
    tree.addListener (this);
    load();
}

ValueTreeFile::~ValueTreeFile()
{
    signalThreadShouldExit();
    wakeUp.signal();
    stopThread (5000);
    tree.removeListener (this);

    {
        const juce::ScopedLock sl (pendingLock);
        pendingSnapshot.reset();
    }

    stopTimer();
}

void ValueTreeFile::copyState (const juce::ValueTree& source, juce::ValueTree& destination)
{
    destination.copyPropertiesAndChildrenFrom (source, nullptr);
}

bool ValueTreeFile::saveNow()
{
    const juce::ScopedLock sl (writeLock);
    ++generation;
    return write (tree);
}

void ValueTreeFile::deleteFile()
{
    const juce::ScopedLock sl (writeLock);
    ++generation;

    {
        const juce::ScopedLock pl (pendingLock);
        pendingSnapshot.reset();
    }

    stopTimer();
    burstStartMs = 0;

    if (file.getFullPathName().isNotEmpty()
        && Platform::get().deleteOwnFile (options.root, file) == Platform::OwnFileResult::refused)
        noteLeftAlone();
}

void ValueTreeFile::noteLeftAlone()
{
    if (! leftAloneNoted.exchange (true))
        std::cout << "The file " << file.getFullPathName() << " is left alone: it is a link, lies behind one, "
                  << "or cannot be used.\n"
                  << std::flush;
}

void ValueTreeFile::load()
{
    if (file.getFullPathName().isEmpty())
        return;

    juce::MemoryBlock bytes;
    auto read = Platform::get().readOwnFile (options.root, file, ValueTreeFileReader::maxFileBytes, bytes);

    // A file that cannot be opened, or is a link, may be someone else's: it is left alone.
    if (read == Platform::OwnFileResult::refused)
        return noteLeftAlone();

    if (read == Platform::OwnFileResult::absent)
    {
        if (! options.writesOnlyWhenSaved)
            saveNow();

        return;
    }

    auto saved = ValueTreeFileReader::readFromData (bytes.getData(), bytes.getSize());

    // Our files are rooted at "Transfer" or at the tree's own type: anything else is foreign.
    bool taken = (saved.hasType ("Transfer") || saved.hasType (tree.getType()))
                 && (! options.acceptSaved || options.acceptSaved (saved));

    if (taken)
    {
        isLoading = true;
        tree.copyPropertiesAndChildrenFrom (saved, nullptr);
        isLoading = false;
    }

    // A file that is not ours (empty, damaged, crafted, foreign, not accepted) would come back
    // at every start: it is replaced with the state we start with.
    if (! taken && ! options.writesOnlyWhenSaved)
        saveNow();
}

void ValueTreeFile::markChanged()
{
    if (! isActive || isLoading || options.writesOnlyWhenSaved)
        return;

    auto now = juce::Time::getMillisecondCounter();

    if (burstStartMs == 0)
    {
        startTimer (juce::jmax (1, options.quietPeriodMs / 2));
        burstStartMs = now;
    }

    lastChangeMs = now;
}

void ValueTreeFile::timerCallback()
{
    auto now = juce::Time::getMillisecondCounter();

    if (now - lastChangeMs < (juce::uint32) options.quietPeriodMs && now - burstStartMs < (juce::uint32) options.maxDelayMs)
        return;

    const juce::ScopedLock sl (pendingLock);

    if (pendingSnapshot == nullptr)
    {
        stopTimer();
        pendingSnapshot = std::make_unique<juce::ValueTree> ("Transfer");
        copyState (tree, *pendingSnapshot);
        pendingGeneration = generation;
        wakeUp.signal();
        burstStartMs = 0;
    }
}

void ValueTreeFile::run()
{
    while (! threadShouldExit())
    {
        wakeUp.wait (-1);

        if (threadShouldExit())
            return;

        std::unique_ptr<juce::ValueTree> snapshot;
        juce::uint32 takenInGeneration = 0;

        {
            const juce::ScopedLock sl (pendingLock);
            snapshot = std::move (pendingSnapshot);
            takenInGeneration = pendingGeneration;
        }

        if (snapshot != nullptr)
            writeSnapshot (*snapshot, takenInGeneration);
    }
}

void ValueTreeFile::writeSnapshot (const juce::ValueTree& snapshot, juce::uint32 takenInGeneration)
{
    const juce::ScopedLock sl (writeLock);

    // A saveNow or deleteFile since the snapshot was taken has the newer word.
    if (takenInGeneration == generation)
        write (snapshot);
}

bool ValueTreeFile::write (const juce::ValueTree& treeToWrite)
{
    if (file.getFullPathName().isEmpty())
        return true;

    const juce::ScopedLock sl (writeLock);

    // Written beside the target and then moved over it, so that a failed or interrupted write
    // never leaves the previous file missing or truncated.
    juce::MemoryOutputStream bytes;
    treeToWrite.writeToStream (bytes);

    if (Platform::get().writeOwnFile (options.root, file, bytes.getMemoryBlock()) != Platform::OwnFileResult::refused)
        return true;

    noteLeftAlone();
    return false;
}

}   // namespace ZovAudio
