#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

namespace ZovAudio
{

/** How a ValueTreeFile treats its file (see there). */
struct ValueTreeFileOptions
{
    /** The folder taken as it is; the folders below it and the file must be plain. Empty:
        the file's own folder. */
    juce::File root;

    /** Whether a saved tree is taken over at construction. Without it every readable tree
        of ours is; a refused one is replaced by the starting state. */
    std::function<bool (const juce::ValueTree& saved)> acceptSaved;

    /** The file is written by saveNow() alone: not at construction, not after changes. For a
        run that may never need the file (one that installs without handing over). */
    bool writesOnlyWhenSaved = false;

    // For tests only: the application keeps these; the tests shorten them.
    /** A burst of changes is written once none came for this long, or this long after it began. */
    int quietPeriodMs = 1000;
    int maxDelayMs = 5000;
};

/** Keeps a juce::ValueTree and a file in step.

    At construction the file is created from the tree when it is missing, then loaded into the
    tree. Afterwards every change below the tree's root is written back by a background thread
    once a burst of changes has settled (see ValueTreeFileOptions: by default 1000 ms without
    change, or 5000 ms after the burst began). saveNow() writes at once, on the calling thread.

    The file lies below a folder that any program running with the user's rights can change. It
    is read, replaced and deleted only where it is a plain file in plain folders below `root`
    (Platform::readOwnFile): a link there is left alone, and said so once on standard output.
*/
class ValueTreeFile : private juce::ValueTree::Listener,
                      private juce::Timer,
                      private juce::Thread
{
public:
    using Options = ValueTreeFileOptions;

    /** An empty `file` keeps the tree in memory only: nothing is ever read, written or deleted. */
    ValueTreeFile (juce::ValueTree tree, juce::File file, Options options = {});
    ~ValueTreeFile() override;

    /** Writes the live tree now; the file's root node carries the tree's own type. A snapshot
        that the background writer holds from before is dropped: it can never overwrite this.
        False when the file could not be written (or was left alone). */
    bool saveNow();

    /** Deletes the file. Changes made before are never written afterwards, also when the
        background writer already holds them; later changes write a new file as usual. */
    void deleteFile();

    juce::ValueTree& getTree() { return tree; }
    const juce::File& getFile() const { return file; }

    /** Fills a snapshot of the live tree for the background writer. */
    virtual void copyState (const juce::ValueTree& source, juce::ValueTree& destination);

private:
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { markChanged(); }
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { markChanged(); }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { markChanged(); }
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override { markChanged(); }

    void timerCallback() override;
    void run() override;

    void markChanged();
    void load();
    bool write (const juce::ValueTree& treeToWrite);
    void writeSnapshot (const juce::ValueTree& snapshot, juce::uint32 takenInGeneration);
    void noteLeftAlone();

    juce::ValueTree tree;
    juce::File file;
    Options options;
    std::atomic<bool> leftAloneNoted { false };
    juce::uint32 lastChangeMs = 0;
    juce::uint32 burstStartMs = 0;
    bool isActive = false;
    juce::CriticalSection pendingLock;
    std::unique_ptr<juce::ValueTree> pendingSnapshot;
    juce::uint32 pendingGeneration = 0;
    juce::uint32 generation = 0;   // moves on at every saveNow and deleteFile; guarded by writeLock
    juce::WaitableEvent wakeUp;
    std::atomic<bool> isLoading { false };
    juce::CriticalSection writeLock;   // saveNow and the writer thread never write at once

    JUCE_DECLARE_NON_COPYABLE (ValueTreeFile)
};

}   // namespace ZovAudio
