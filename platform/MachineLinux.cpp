// The Linux stand-in: the VST3 folders a Windows machine has, on the stand-in's drive C, the
// user's named after the Linux user; the machine's architecture as the environment tells it.
#include "Machine.h"

#include <sys/utsname.h>

namespace ZovAudio::Machine
{

juce::StringArray vst3FoldersHostsScan()
{
    auto user = juce::SystemStats::getLogonName();
    return { "C:\\Program Files\\Common Files\\VST3", "C:\\users\\" + user + "\\AppData\\Local\\Programs\\Common\\VST3" };
}

}   // namespace ZovAudio::Machine

namespace ZovAudio::Machine
{

// ZOV_NATIVE_MACHINE plays any machine ("x64", "arm64"); else the Linux machine's own.
juce::String nativeMachine()
{
    auto told = juce::SystemStats::getEnvironmentVariable ("ZOV_NATIVE_MACHINE", {});

    if (told.isNotEmpty())
        return told;

    struct utsname names
    {
    };

    if (uname (&names) != 0)
        return "unknown";

    const juce::String machine (names.machine);
    return machine == "x86_64" ? "x64" : machine == "aarch64"   ? "arm64"
                                     : machine.startsWith ("i") ? "x86"
                                                                : "unknown";
}

}   // namespace ZovAudio::Machine
