// The Linux stand-in: the desktop's file manager through xdg-open, which opens a folder and
// selects nothing, so the folder is what it is given.
#include "FileManager.h"

namespace ZovAudio::FileManager
{

juce::String commandFor (const juce::String& folder, const juce::String&)
{
    return "xdg-open \"" + Platform::get().fileForPath (folder).getFullPathName() + "\"";
}

bool start (const juce::String& commandLine)
{
    // ChildProcess unquotes the program alone: the folder would reach xdg-open in its quotes.
    auto arguments = juce::StringArray::fromTokens (commandLine, true);

    for (auto& argument : arguments)
        argument = argument.unquoted();

    juce::ChildProcess process;
    return process.start (arguments, 0);
}

}   // namespace ZovAudio::FileManager
