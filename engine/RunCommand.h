#pragma once

#include <juce_core/juce_core.h>

namespace ZovAudio
{

/** Starts a program (standard output and error in one pipe, no console window) and hands each
    piece of its output that ends in a line feed or a carriage return to onLine while it runs,
    until it ends or a stop is requested on `thread`. Then reports the rest read after its end
    as "Process output: " + rest and returns the last line; when no line was seen, returns the
    rest without calling onLine. A stop returns at once, also while the program is silent: the
    program is neither waited for nor killed, and what it prints afterwards is not read.
    Returns "Error starting command: " + command when it cannot be started. */
juce::String runCommand (const juce::String& command, juce::Thread& thread,
                         std::function<void (const juce::String&)> onLine);

/** The same, stopping when `stopRequested` says so. */
juce::String runCommand (const juce::String& command, const std::function<bool()>& stopRequested,
                         std::function<void (const juce::String&)> onLine);

/** The command line that runs an installed program silently; the path is quoted, so a path
    with spaces names the program and nothing else. */
juce::String silentRunCommandFor (const juce::String& programPath);

}   // namespace ZovAudio
