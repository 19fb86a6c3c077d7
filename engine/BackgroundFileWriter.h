#pragma once

#include "../platform/Platform.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace ZovAudio
{

/** Writes files on a thread of its own, in the order they are handed over, while the caller
    goes on inflating the next bytes. Creating, writing and closing a file is mostly waiting (for
    the disk cache, and under Wine for a round trip to the wine server per call), so the two then
    share the time instead of taking turns.

    The caller fills blocks taken from takeBlock() and hands them over between beginFile() and
    endFile() or abandonFile(). At most a few blocks are in flight: when all are, takeBlock()
    waits for the writer. Once a file cannot be written, nothing more is: hasFailed() turns true,
    and finish() says why. Every call except hasFailed() comes from the thread that made the
    writer, and a thread has one writer at a time (the blocks are the thread's own, kept from one
    writer to the next: fresh memory costs more to touch than to fill).
*/
class BackgroundFileWriter
{
public:
    static constexpr size_t blockSize = 1 << 20;

    BackgroundFileWriter();
    ~BackgroundFileWriter();   // waits for everything handed over

    /** Starts the next file: created empty (or emptied), a link in its place followed, as
        Platform::createFile does; with `removeFirst`, whatever is in its place (a link
        included) is removed before, so that nothing is written through it. */
    void beginFile (const juce::File& target, bool removeFirst);

    /** A block of blockSize bytes to fill. */
    char* takeBlock();

    /** Hands `size` bytes of a block from takeBlock() to the current file. */
    void write (char* block, size_t size);

    /** Gives back a block from takeBlock() that holds nothing to write. */
    void returnBlock (char* block);

    /** The current file is whole: it gets `time` (see Platform::NewFile::close) and is closed. */
    void endFile (juce::Time time);

    /** The current file is not to be kept: it is closed and removed. */
    void abandonFile();

    /** True once a file could not be written. */
    bool hasFailed() const;

    /** Waits until everything handed over is done; the first failure, if any. */
    juce::Result finish();

    /** The files written whole so far, in order (for a complete list, after finish()). */
    juce::Array<juce::File> takeWrittenFiles();

private:
    struct Step
    {
        enum class Kind { begin, write, end, abandon } kind;
        juce::File target;
        bool removeFirst = false;
        char* block = nullptr;
        size_t size = 0;
        juce::Time time;
    };

    void hand (Step step);
    void run();
    void perform (Step& step);
    void fail (const juce::Result& failure);

    juce::Array<char*> freeBlocks;

    std::deque<Step> steps;
    bool busy = false, stopping = false, failed = false;
    juce::Result firstFailure = juce::Result::ok();
    juce::Array<juce::File> writtenFiles;
    mutable std::mutex lock;
    std::condition_variable stepsChanged;

    // Only the writing thread touches these.
    juce::File currentTarget;
    std::unique_ptr<Platform::NewFile> currentFile;
    bool currentCreated = false;

    std::thread thread;

    JUCE_DECLARE_NON_COPYABLE (BackgroundFileWriter)
};

} // namespace ZovAudio
