#include "RunCommand.h"

#include <thread>

namespace ZovAudio
{

namespace
{
    /** The program and what has been read of its output, shared by the caller and the reader
        thread. The reader may outlive the caller: a stop does not wait for the program. */
    struct ProgramOutput
    {
        juce::ChildProcess process;
        juce::CriticalSection lock;
        juce::MemoryBlock unreadBytes;   // read while the program ran, not yet taken
        juce::String rest;               // read after it ended
        bool finished = false;
        juce::WaitableEvent changed;

        // Reads can block for as long as the program is silent, so they run on a thread of
        // their own; the caller only waits for what they deliver.
        void readUntilTheProgramEnds()
        {
            while (process.isRunning())
            {
                char bytes[32];
                auto numRead = process.readProcessOutput (bytes, (int) sizeof (bytes));

                if (numRead > 0)
                {
                    const juce::ScopedLock sl (lock);
                    unreadBytes.append (bytes, (size_t) numRead);
                }

                changed.signal();
            }

            auto remaining = process.readAllProcessOutput();

            {
                const juce::ScopedLock sl (lock);
                rest = remaining;
                finished = true;
            }

            changed.signal();
        }
    };

    // As ChildProcess reads a command: its first token, unquoted, is the program. One given by
    // a path that does not exist cannot start (on POSIX the fork would succeed and fail silently).
    bool namesAMissingProgram (const juce::String& command)
    {
        auto program = juce::StringArray::fromTokens (command, true)[0].unquoted();
        return program.containsChar (juce::File::getSeparatorChar())
               && ! juce::File::getCurrentWorkingDirectory().getChildFile (program).existsAsFile();
    }
}

juce::String runCommand (const juce::String& command, juce::Thread& thread,
                         std::function<void (const juce::String&)> onLine)
{
    return runCommand (
        command, [&thread] { return thread.threadShouldExit(); }, std::move (onLine));
}

juce::String runCommand (const juce::String& command, const std::function<bool()>& stopRequested,
                         std::function<void (const juce::String&)> onLine)
{
    auto output = std::make_shared<ProgramOutput>();

    if (namesAMissingProgram (command)
        || ! output->process.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return "Error starting command: " + command;

    std::thread reader ([output] { output->readUntilTheProgramEnds(); });

    // Bytes, not characters: a UTF-8 sequence may be split across two reads.
    juce::MemoryOutputStream buffer;
    juce::String lastLine, rest;

    auto takeLine = [&] {
        auto line = buffer.toUTF8();
        buffer.reset();
        lastLine = line;

        if (onLine)
            onLine (line);
    };

    bool finished = false;

    while (! stopRequested())
    {
        juce::MemoryBlock bytes;

        {
            const juce::ScopedLock sl (output->lock);
            bytes.swapWith (output->unreadBytes);
            finished = output->finished;
            rest = output->rest;
        }

        for (size_t i = 0; i < bytes.getSize(); ++i)
        {
            const auto byte = static_cast<char> (bytes[i]);

            if (byte == 0)
                continue;

            buffer.writeByte (byte);

            if (byte == '\n' || byte == '\r')
                takeLine();
        }

        if (finished)
            break;

        output->changed.wait (50);
    }

    // Once the program has ended the reader lets go of it at once, so the program is gone when
    // this returns; after a stop the reader goes on alone until the program ends.
    if (finished)
        reader.join();
    else
        reader.detach();

    if (lastLine.isEmpty())
        return rest;

    if (onLine)
        onLine ("Process output: " + rest);

    return lastLine;
}

juce::String silentRunCommandFor (const juce::String& programPath)
{
    return "\"" + programPath + "\" /Silent";
}

}   // namespace ZovAudio
