#include "RunCommand.h"

namespace ZovAudio
{

juce::String runCommand (const juce::String& command, juce::Thread& thread,
                         std::function<void (const juce::String&)> onLine)
{
    juce::ChildProcess process;

    if (! process.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return "Error starting command: " + command;

    // Bytes, not characters: a UTF-8 sequence may be split across two reads.
    juce::MemoryOutputStream buffer;
    juce::String lastLine;

    auto takeLine = [&]
    {
        auto line = buffer.toUTF8();
        buffer.reset();
        lastLine = line;

        if (onLine)
            onLine (line);
    };

    while (process.isRunning() && ! thread.threadShouldExit())
    {
        char bytes[32];
        auto numRead = process.readProcessOutput (bytes, (int) sizeof (bytes));

        for (int i = 0; i < numRead; ++i)
        {
            if (bytes[i] == 0)
                continue;

            buffer.writeByte (bytes[i]);

            if (bytes[i] == '\n' || bytes[i] == '\r')
                takeLine();
        }
    }

    auto rest = process.readAllProcessOutput();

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

} // namespace ZovAudio
