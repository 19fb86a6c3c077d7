/*
 * Files are written on one worker thread while the calling thread goes on. The calls that begin,
 * fill and end a file become steps in a queue, which the worker performs strictly in order. A
 * block travels from the free list through a write step back to the free list. One mutex guards
 * the queue, the free list, the flags and the results, and one condition variable wakes both
 * sides. After a failure the remaining steps still pass through without effect, so blocks come
 * back and finish() can return.
 */
#include "BackgroundFileWriter.h"

namespace ZovAudio
{

namespace
{
    // Enough to keep the writer busy through a run of small files while the next are inflated,
    // and little beside a product's payload.
    constexpr int blocksInFlight = 8;

    struct ThreadBlocks
    {
        // Eight blocks of 1 MiB: 8 MiB for a thread once it has made a writer, freed when that
        // thread ends.
        juce::HeapBlock<char> blocks[blocksInFlight];
        bool inUse = false;
    };

    ThreadBlocks& blocksOfThisThread()
    {
        thread_local ThreadBlocks own;
        return own;
    }

    juce::Result writeFailure (const juce::File& target, const juce::Result& status)
    {
        return juce::Result::fail ("Failed to write to target file: " + target.getFullPathName()
                                   + (status.failed() ? " (" + status.getErrorMessage() + ")" : juce::String()));
    }
}

BackgroundFileWriter::BackgroundFileWriter()
{
    auto& own = blocksOfThisThread();
    jassert (! own.inUse);   // one writer at a time per thread
    own.inUse = true;

    for (auto& block : own.blocks)
    {
        if (block == nullptr)
            block.malloc (blockSize);

        freeBlocks.add (block.get());
    }

    thread = std::thread ([this] { run(); });
}

BackgroundFileWriter::~BackgroundFileWriter()
{
    {
        std::lock_guard<std::mutex> guard (lock);
        // The worker acts on this only when the queue is empty, so steps already handed over are
        // still performed.
        stopping = true;
    }

    stepsChanged.notify_all();
    // Joined before the blocks are released, since the worker may still be writing from one.
    thread.join();
    blocksOfThisThread().inUse = false;
}

void BackgroundFileWriter::beginFile (const juce::File& target, bool removeFirst)
{
    Step step { Step::Kind::begin };
    step.target = target;
    step.removeFirst = removeFirst;
    hand (std::move (step));
}

char* BackgroundFileWriter::takeBlock()
{
    std::unique_lock<std::mutex> guard (lock);
    // A failed write gives its block back too, so this wait also ends after a failure. It would
    // not end if the caller kept all eight blocks without handing any on.
    stepsChanged.wait (guard, [this] { return ! freeBlocks.isEmpty(); });
    return freeBlocks.removeAndReturn (freeBlocks.size() - 1);
}

void BackgroundFileWriter::write (char* block, size_t size)
{
    Step step { Step::Kind::write };
    step.block = block;
    step.size = size;
    hand (std::move (step));
}

void BackgroundFileWriter::returnBlock (char* block)
{
    // No wake-up is needed: only takeBlock() waits for a block, and it runs on this same thread.
    std::lock_guard<std::mutex> guard (lock);
    freeBlocks.add (block);
}

void BackgroundFileWriter::endFile (juce::Time time)
{
    Step step { Step::Kind::end };
    step.time = time;
    hand (std::move (step));
}

void BackgroundFileWriter::abandonFile()
{
    hand ({ Step::Kind::abandon });
}

bool BackgroundFileWriter::hasFailed() const
{
    std::lock_guard<std::mutex> guard (lock);
    return failed;
}

juce::Result BackgroundFileWriter::finish()
{
    std::unique_lock<std::mutex> guard (lock);
    // An empty queue is not enough: the last step leaves it before it is performed, and busy
    // covers that time.
    stepsChanged.wait (guard, [this] { return steps.empty() && ! busy; });
    return firstFailure;
}

juce::Array<juce::File> BackgroundFileWriter::takeWrittenFiles()
{
    std::lock_guard<std::mutex> guard (lock);
    return std::exchange (writtenFiles, {});
}

void BackgroundFileWriter::hand (Step step)
{
    {
        std::lock_guard<std::mutex> guard (lock);
        steps.push_back (std::move (step));
    }

    stepsChanged.notify_all();
}

void BackgroundFileWriter::run()
{
    for (;;)
    {
        Step step;

        {
            std::unique_lock<std::mutex> guard (lock);
            stepsChanged.wait (guard, [this] { return ! steps.empty() || stopping; });

            if (steps.empty())
                return;

            step = std::move (steps.front());
            steps.pop_front();
            busy = true;
        }

        // Done without the lock, so the caller can queue steps and take blocks during a slow
        // write.
        perform (step);

        {
            std::lock_guard<std::mutex> guard (lock);

            if (step.block != nullptr)
                freeBlocks.add (step.block);

            if (step.kind == Step::Kind::end && currentCreated && ! failed)
                writtenFiles.add (currentTarget);

            busy = false;
        }

        stepsChanged.notify_all();
    }
}

void BackgroundFileWriter::perform (Step& step)
{
    using Kind = Step::Kind;

    if (step.kind == Kind::begin)
    {
        currentTarget = step.target;
        currentCreated = false;

        if (hasFailed())
            return;

        // deleteFile removes a link itself, and answers true when nothing is there.
        if (step.removeFirst && ! currentTarget.deleteFile())
            return fail (writeFailure (currentTarget, juce::Result::ok()));

        auto opened = juce::Result::ok();
        currentFile = Platform::get().createFile (currentTarget, opened);

        if (currentFile == nullptr)
            return fail (writeFailure (currentTarget, opened));

        currentCreated = true;
        return;
    }

    if (currentFile == nullptr)
        return;   // a file that failed, or one after a failure

    auto status = juce::Result::ok();

    if (step.kind == Kind::write)
        status = currentFile->write (step.block, step.size);
    else if (step.kind == Kind::end)
        status = std::exchange (currentFile, nullptr)->close (step.time);

    if (step.kind == Kind::abandon || status.failed())
    {
        // Closed before the delete, since Windows may refuse to remove an open file.
        currentFile.reset();
        currentTarget.deleteFile();
        currentCreated = false;
    }

    // An abandoned file leaves the status ok, so the files after it are written normally.
    if (status.failed())
        fail (writeFailure (currentTarget, status));
}

void BackgroundFileWriter::fail (const juce::Result& failure)
{
    std::lock_guard<std::mutex> guard (lock);

    if (! failed)
        firstFailure = failure;

    failed = true;
}

} // namespace ZovAudio
