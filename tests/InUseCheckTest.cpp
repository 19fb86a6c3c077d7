/*
 * Checks the sentence inUseMessage builds from a held file's path and the names of its holders.
 */
#include <gtest/gtest.h>

#include "engine/InUseCheck.h"
#include "platform/Platform.h"

using namespace ZovAudio;

TEST (InUseCheck, NamesTheFileAndEveryProgramOnce)
{
    struct Case
    {
        juce::StringArray programs;
        const char* message;
    };
    // Names that differ by case alone count once, in the first spelling: "Reaper.exe" and
    // "reaper.exe" leave "Reaper.exe". Commas separate the names, with "and" before the last.
    const Case cases[] = {
        { { "Ableton Live 11 Suite" }, "Quorvex Light.vst3 is in use by Ableton Live 11 Suite. Close it, then run the installer again." },
        { { "Reaper.exe", "reaper.exe", "Cubase.exe" }, "Quorvex Light.vst3 is in use by Reaper.exe and Cubase.exe. Close it, then run the installer again." },
        { { "A.exe", "B.exe", "C.exe" }, "Quorvex Light.vst3 is in use by A.exe, B.exe and C.exe. Close it, then run the installer again." },
        // The system did not say which (a file opened without sharing by a service, say).
        { {}, "Quorvex Light.vst3 is in use by another program. Close it, then run the installer again." },
    };

    // Of the full path, the message keeps just the file name.
    for (auto& c : cases)
        EXPECT_EQ (inUseMessage ({ "C:\\Program Files\\Common Files\\VST3\\Quorvex Light.vst3", c.programs }), c.message);
}
