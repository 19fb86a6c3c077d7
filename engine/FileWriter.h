#pragma once

// The duties of this step (see docs/the-house.md, "The duties of a step")
//   reads:      the bytes and targets the caller hands over
//   writes:     each target made new (Platform::createFile), after removing what was in its place
//               when asked (RunFiles), given its time and closed
//   on failure: the file that failed (or was abandoned) is removed and nothing more is written;
//               finish() says why

#include "../platform/Platform.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace ZovAudio
{

/** Writes the files of an extraction, one after the other, from bytes the caller puts in its
    blocks.

    On its own thread it writes while the caller goes on inflating the next bytes: creating,
    writing and closing a file is mostly waiting (for the disk cache, and under Wine for a round
    trip to the wine server per call), so for many files the two then share the time instead of
    taking turns. A block goes over whole, with all the files it holds: every hand-over between
    two threads costs (under Wine, wine-server calls), so there are few. For a single file a
    thread would cost more than it saves, and the writer works in the caller's thread.

    The caller asks for room, fills it, and says how much of it is the current file's between
    beginFile() and endFile() or abandonFile(). Once a file cannot be written, nothing more is:
    hasFailed() turns true, and finish() says why. Every call comes from the thread that made the
    writer, and a thread has one writer at a time (the blocks are the thread's own, kept from one
    writer to the next: fresh memory costs more to touch than to fill).
*/
class FileWriter
{
public:
    enum class Mode
    {
        inCallingThread,
        onItsOwnThread
    };

    static constexpr size_t blockSize = 1024 * 1024;

    /** Its own thread for many files, or for many bytes: writing one big file's blocks while
        the next are inflated and checked keeps both cores busy. Small work is done before a
        thread would have started. */
    static Mode modeFor (int files, juce::int64 bytes);

    explicit FileWriter (Mode mode);
    ~FileWriter();   // waits for everything handed over

    /** Starts the next file: created empty (or emptied), a link in its place followed, as
        Platform::createFile does; with `removeFirst`, whatever is in its place (a link
        included) is removed before, so that nothing is written through it. */
    void beginFile (const juce::File& target, bool removeFirst);

    /** Room for the current file's next bytes: `room` is set to at least 1 and at most
        `wanted` (and blockSize). */
    char* makeRoom (size_t wanted, size_t& room);

    /** The first `size` bytes of the last room made are the current file's next bytes. */
    void write (size_t size);

    /** The current file is whole: it gets `time` (see Platform::NewFile::close) and is closed. */
    void endFile (juce::Time time);

    /** The current file is not to be kept: it is closed and removed. */
    void abandonFile();

    /** True once a file could not be written. */
    bool hasFailed() const { return failed; }

    /** Waits until everything handed over is done; the first failure, if any. */
    juce::Result finish();

    /** The files written whole so far, in order (for a complete list, after finish()). */
    juce::Array<juce::File> takeWrittenFiles();

private:
    struct Step
    {
        enum class Kind
        {
            begin,
            write,
            end,
            abandon
        } kind;
        juce::File target {};
        bool removeFirst = false;
        size_t offset = 0, size = 0;
        juce::Time time {};
    };

    struct Batch
    {
        char* bytes = nullptr;
        size_t used = 0;
        std::vector<Step> steps;
    };

    Batch& batchBeingFilled();
    void add (Step step);
    void handOver();
    void run();
    void perform (Batch& batch);
    bool perform (const Step& step, const char* bytes);   // true when it closed a file whole
    void fail (const juce::Result& failure);

    Batch batches[2];
    Batch* filling = nullptr;   // the caller's, while it adds to it

    std::mutex lock;
    std::condition_variable changed;
    std::deque<Batch*> full;
    juce::Array<Batch*> empty;
    bool writing = false, stopping = false, writerWaits = false, callerWaits = false;
    std::atomic<bool> failed { false };
    juce::Result firstFailure = juce::Result::ok();
    juce::Array<juce::File> writtenFiles;

    // Only the writing thread touches these.
    juce::File currentTarget;
    std::unique_ptr<Platform::NewFile> currentFile;

    std::thread thread;

    JUCE_DECLARE_NON_COPYABLE (FileWriter)
};

}   // namespace ZovAudio
