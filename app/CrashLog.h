#pragma once

#include <juce_core/juce_core.h>

namespace ZovAudio
{

/** Where the crash log goes: roaming application data / Application Support / the installer's
    company (Zov Audio) / CrashLogs / Installer Crash.log (relative when the folder cannot be
    obtained). */
juce::File getCrashLogFile();

/** Replaces the crash log with a stack backtrace, in Windows line ends (what the crash handler
    of installCrashLog writes). */
void writeCrashLog (const juce::String& backtrace);

/** Makes a fault of any thread of this process replace the crash log with the faulting thread's
    stack and end the process (see CrashHandler::install). */
void installCrashLog();

/** List it first among an application's bases: the crash log is then in place before any other
    base or member is built, so that a crash while the properties file is read is logged too. */
struct CrashLogInstalledFirst
{
    CrashLogInstalledFirst() { installCrashLog(); }
};

}   // namespace ZovAudio
