#pragma once

#include <juce_events/juce_events.h>

#include <cstdlib>

namespace ZovAudio::Testing
{

/** Ends a death test's child process with `code`. The child never returns to main, where JUCE
    would be shut down, so this shuts it down first: what JUCE still held at exit would be
    reported as leaked. */
[[noreturn]] inline void exitAfterShuttingDownJuce (int code)
{
    juce::shutdownJuce_GUI();
    std::exit (code);
}

}   // namespace ZovAudio::Testing
