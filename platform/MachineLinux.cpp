// The Linux stand-in: the VST3 folders a Windows machine has, on the stand-in's drive C, the
// user's named after the Linux user.
#include "Machine.h"

namespace ZovAudio::Machine
{

juce::StringArray vst3FoldersHostsScan()
{
    auto user = juce::SystemStats::getLogonName();
    return { "C:\\Program Files\\Common Files\\VST3", "C:\\users\\" + user + "\\AppData\\Local\\Programs\\Common\\VST3" };
}

}   // namespace ZovAudio::Machine
