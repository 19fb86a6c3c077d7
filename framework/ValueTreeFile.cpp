#include "ValueTreeFile.h"
#include "ValueTreeFileReader.h"

namespace ZovAudio
{

ValueTreeFile::ValueTreeFile (juce::ValueTree treeToKeep, juce::File fileToUse)
    : juce::Thread ("ValueTreeFile"),
      tree (treeToKeep),
      file (fileToUse)
{
    if (file.getFullPathName().isEmpty() || ! file.exists())
        saveNow();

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

void ValueTreeFile::saveNow()
{
    const juce::ScopedLock sl (writeLock);
    ++generation;
    write (tree);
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
    file.deleteFile();
}

void ValueTreeFile::load()
{
    if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
        return;

    isLoading = true;

    auto read = ValueTreeFileReader::readFile (file);

    // Our files are rooted at "Transfer" or at the tree's own type: anything else is foreign.
    bool recognised = read.status == ValueTreeFileReader::Status::ok
                        && (read.tree.hasType ("Transfer") || read.tree.hasType (tree.getType()));

    if (recognised)
        tree.copyPropertiesAndChildrenFrom (read.tree, nullptr);

    isLoading = false;

    // A file that was read and is not ours (empty, damaged, crafted, foreign) would fail every
    // start: replace it with the state we start with. One that merely could not be opened may
    // be fine, and is left alone.
    if (! recognised && read.status != ValueTreeFileReader::Status::cannotOpen)
        saveNow();
}

void ValueTreeFile::markChanged()
{
    if (! isActive || isLoading)
        return;

    auto now = juce::Time::getMillisecondCounter();

    if (burstStartMs == 0)
    {
        startTimer (quietPeriodMs / 2);
        burstStartMs = now;
    }

    lastChangeMs = now;
}

void ValueTreeFile::timerCallback()
{
    auto now = juce::Time::getMillisecondCounter();

    if (now - lastChangeMs < (juce::uint32) quietPeriodMs && now - burstStartMs < (juce::uint32) maxDelayMs)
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

void ValueTreeFile::write (const juce::ValueTree& treeToWrite)
{
    if (file.getFullPathName().isEmpty())
        return;

    const juce::ScopedLock sl (writeLock);

    // Written beside the target and then moved over it, so that a failed or interrupted write
    // never leaves the previous file missing or truncated.
    if (! file.getParentDirectory().createDirectory())
        return;

    juce::MemoryOutputStream bytes;
    treeToWrite.writeToStream (bytes);

    juce::TemporaryFile temp (file, juce::TemporaryFile::useHiddenFile);

    {
        juce::FileOutputStream out (temp.getFile(), 16384);

        if (! out.openedOk())
            return;

        out.write (bytes.getData(), bytes.getDataSize());
        out.flush();

        if (out.getStatus().failed())
            return;
    }

    // A full disk or a size limit may cut the write short without an error: only a complete
    // file replaces the previous one.
    if (temp.getFile().getSize() != (juce::int64) bytes.getDataSize())
        return;

    temp.overwriteTargetFileWithTemporary();
}

} // namespace ZovAudio
