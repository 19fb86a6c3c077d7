// What happens when a thread of this process faults. Each side of the seam has its
// implementation (CrashHandlerLinux.cpp, CrashHandlerWin32.cpp).
#pragma once

#include <juce_core/juce_core.h>

namespace ZovAudio::CrashHandler
{
/** Told the stack of the thread that faulted, one frame a line ("3: name.exe + 0x1a2b3", or
    "4: 0x7f001234" outside every module; on Linux as the system names them). */
using Report = void (*) (const juce::String& backtrace);

/** Makes `report` run on the first fault of any thread of this process (an access violation, a
    stack overflow, a C++ exception nothing catches), after which the process ends: on Windows
    with the fault's code as its exit code (3 for an exception nothing catches, as abort ends),
    elsewhere killed by SIGKILL. A second fault meanwhile, on any thread, waits for that end.
    Never a hang: on Windows the report runs on a thread kept waiting for it, with a stack of its
    own (a thread whose stack overflowed has next to none left), and a report that has not ended
    after half a minute is given up. */
void install (Report report);
}
