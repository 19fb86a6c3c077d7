/*
 * Queues each call as a step in a block-sized batch, and perform() carries the steps out in order,
 * either within handOver() or on the writer's own thread. A batch circulates from `empty` to
 * `filling`, then to `full` or straight to perform(), and back to `empty`. The lists, the waiting
 * flags and the results are shared under `lock`; `filling` belongs to the caller, and the open
 * file to whichever thread performs. A failed step turns the later ones into no-ops until finish()
 * reports the first failure.
 */
#include "FileWriter.h"
#include "RunFiles.h"

namespace ZovAudio
{

namespace
{
    struct ThreadBlocks
    {
        // Allocated on first use and kept until the thread ends; the second only once a writer
        // with its own thread is made.
        juce::HeapBlock<char> blocks[2];
        bool inUse = false;
    };

    ThreadBlocks& blocksOfThisThread()
    {
        thread_local ThreadBlocks own;
        return own;
    }

    // With less room than this left, a block goes over as it is rather than take a small piece
    // of a file.
    constexpr size_t smallestRoom = 64 * 1024;

    juce::Result writeFailure (const juce::File& target, const juce::Result& status)
    {
        return juce::Result::fail ("Failed to write to target file: " + target.getFullPathName()
                                   + (status.failed() ? " (" + status.getErrorMessage() + ")" : juce::String()));
    }
}

// Either limit is enough: one file of 8 MiB gets a thread, three files of 2 MiB in total do not.
FileWriter::Mode FileWriter::modeFor (int files, juce::int64 bytes)
{
    constexpr int filesWorthAThread = 16;
    constexpr juce::int64 bytesWorthAThread = 8 * (juce::int64) blockSize;
    return files >= filesWorthAThread || bytes >= bytesWorthAThread ? Mode::onItsOwnThread : Mode::inCallingThread;
}

FileWriter::FileWriter (Mode mode)
{
    auto& own = blocksOfThisThread();
    jassert (! own.inUse);   // one writer at a time per thread
    own.inUse = true;

    const int blocks = mode == Mode::onItsOwnThread ? 2 : 1;

    for (int i = 0; i < blocks; ++i)
    {
        if (own.blocks[i] == nullptr)
            own.blocks[i].malloc (blockSize);

        batches[i].bytes = own.blocks[i].get();
        empty.add (&batches[i]);
    }

    // Started last, so the lists filled above need no lock.
    if (mode == Mode::onItsOwnThread)
        thread = std::thread ([this] { run(); });
}

FileWriter::~FileWriter()
{
    finish();

    if (thread.joinable())
    {
        {
            // Set under the lock, so that run() cannot miss it between testing `stopping` and
            // starting to wait.
            std::lock_guard<std::mutex> guard (lock);
            stopping = true;
        }

        changed.notify_all();
        thread.join();
    }

    // Only after the join, when nothing reads the blocks any more, and on the thread that made the
    // writer, as the flag is per thread.
    blocksOfThisThread().inUse = false;
}

void FileWriter::beginFile (const juce::File& target, bool removeFirst)
{
    Step step { Step::Kind::begin };
    step.target = target;
    step.removeFirst = removeFirst;
    add (std::move (step));
}

char* FileWriter::makeRoom (size_t wanted, size_t& room)
{
    jassert (wanted > 0);

    // With 1,000,000 of 1,048,576 bytes used, 48,576 are left: a request for 10,000 still fits,
    // while one for 100,000 is measured against 65,536 and starts a new block.
    if (blockSize - batchBeingFilled().used < juce::jmin (wanted, smallestRoom))
        handOver();

    auto& batch = batchBeingFilled();
    room = juce::jmin (wanted, blockSize - batch.used);
    return batch.bytes + batch.used;
}

void FileWriter::write (size_t size)
{
    // The bytes must lie in the batch makeRoom() returned, so nothing that hands it over may come
    // between the two calls.
    jassert (filling != nullptr && filling->used + size <= blockSize);
    Step step { Step::Kind::write };
    step.offset = filling->used;
    step.size = size;
    filling->used += size;
    add (std::move (step));
}

void FileWriter::endFile (juce::Time time)
{
    Step step { Step::Kind::end };
    step.time = time;
    add (std::move (step));
}

void FileWriter::abandonFile()
{
    add ({ Step::Kind::abandon });
}

juce::Result FileWriter::finish()
{
    handOver();
    std::unique_lock<std::mutex> guard (lock);

    // An empty `full` is not enough: run() takes a batch off the list before writing it, and
    // `writing` covers that time. In the calling thread neither is ever set, so this never waits.
    while (! full.empty() || writing)
    {
        callerWaits = true;
        changed.wait (guard);
        callerWaits = false;
    }

    return firstFailure;
}

juce::Array<juce::File> FileWriter::takeWrittenFiles()
{
    std::lock_guard<std::mutex> guard (lock);
    return std::exchange (writtenFiles, {});
}

FileWriter::Batch& FileWriter::batchBeingFilled()
{
    if (filling == nullptr)
    {
        std::unique_lock<std::mutex> guard (lock);

        // With both blocks handed over the caller waits here, which limits the unwritten data to
        // two blocks.
        while (empty.isEmpty())
        {
            callerWaits = true;
            changed.wait (guard);
            callerWaits = false;
        }

        filling = empty.removeAndReturn (empty.size() - 1);
    }

    return *filling;
}

void FileWriter::add (Step step)
{
    batchBeingFilled().steps.push_back (std::move (step));
}

void FileWriter::handOver()
{
    auto* batch = std::exchange (filling, nullptr);

    if (batch == nullptr)
        return;

    // perform() takes the lock itself, so it must run before the lock is taken here.
    if (! thread.joinable())
    {
        perform (*batch);
        std::lock_guard<std::mutex> guard (lock);
        empty.add (batch);
        return;
    }

    bool wake = false;

    {
        std::lock_guard<std::mutex> guard (lock);
        full.push_back (batch);
        // The flag is true only during a wait, so a busy writer costs no notification; it looks at
        // `full` again before it waits.
        wake = writerWaits;
    }

    if (wake)
        changed.notify_all();
}

void FileWriter::run()
{
    for (;;)
    {
        Batch* batch = nullptr;

        {
            std::unique_lock<std::mutex> guard (lock);

            while (full.empty() && ! stopping)
            {
                writerWaits = true;
                changed.wait (guard);
                writerWaits = false;
            }

            // Reached only when stopping with nothing queued, so batches handed over earlier are
            // still written.
            if (full.empty())
                return;

            batch = full.front();
            full.pop_front();
            writing = true;
        }

        perform (*batch);
        bool wake = false;

        {
            std::lock_guard<std::mutex> guard (lock);
            empty.add (batch);
            writing = false;
            wake = callerWaits;
        }

        if (wake)
            changed.notify_all();
    }
}

void FileWriter::perform (Batch& batch)
{
    juce::Array<juce::File> written;

    // currentTarget outlives the closing of its file, so it still names the one just finished.
    for (auto& step : batch.steps)
        if (perform (step, batch.bytes))
            written.add (currentTarget);

    batch.steps.clear();
    batch.used = 0;

    if (! written.isEmpty())
    {
        std::lock_guard<std::mutex> guard (lock);
        writtenFiles.addArray (written);
    }
}

bool FileWriter::perform (const Step& step, const char* bytes)
{
    using Kind = Step::Kind;

    if (step.kind == Kind::begin)
    {
        currentFile.reset();
        currentTarget = juce::File();

        if (failed)
            return false;

        // Never through a link in its place: the platform refuses one.
        if (step.removeFirst && ! RunFiles::remove (step.target))
        {
            fail (writeFailure (step.target, juce::Result::ok()));
            return false;
        }

        auto opened = juce::Result::ok();
        currentFile = Platform::get().createFile (step.target, opened);

        if (currentFile == nullptr)
            fail (writeFailure (step.target, opened));
        else
            currentTarget = step.target;

        return false;
    }

    if (currentFile == nullptr)
        return false;   // a file that failed, or one after a failure

    auto status = juce::Result::ok();

    // The exchange leaves currentFile null whether or not closing works, so stray steps after the
    // end do nothing.
    if (step.kind == Kind::write)
        status = currentFile->write (bytes + step.offset, step.size);
    else if (step.kind == Kind::end)
        status = std::exchange (currentFile, nullptr)->close (step.time);

    if (step.kind == Kind::end && status.wasOk())
        return true;

    // The file is released before it is removed, as Windows usually refuses to delete an open one.
    // Abandoning leaves `status` ok, so later files are still written.
    if (step.kind == Kind::abandon || status.failed())
    {
        currentFile.reset();
        RunFiles::remove (currentTarget);
    }

    if (status.failed())
        fail (writeFailure (currentTarget, status));

    return false;
}

void FileWriter::fail (const juce::Result& failure)
{
    std::lock_guard<std::mutex> guard (lock);

    // Later failures do not replace the first, which is the one finish() returns.
    if (! failed)
        firstFailure = failure;

    failed = true;
}

}   // namespace ZovAudio
