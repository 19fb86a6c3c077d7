#include "OpenGLPreference.h"
#include "../platform/Platform.h"

#include <cstdlib>

namespace ZovAudio::OpenGLPreference
{

juce::File getPreferenceFile (const juce::String& companyName, const juce::String& applicationName)
{
    // Without a roaming folder the path stays relative, as the properties file's does.
    auto roaming = Platform::get().getSpecialFolderPath (Platform::SpecialFolder::roamingAppData);
    auto base = juce::File::isAbsolutePath (roaming) ? juce::File (roaming)
                                                     : juce::File::getCurrentWorkingDirectory();

    return base.getChildFile ("Application Support")
        .getChildFile (companyName)
        .getChildFile (applicationName)
        .getChildFile ("gl");
}

long parse (const juce::String& text)
{
    // strtol is atol without the undefined behaviour on overflow: it saturates instead.
    return std::strtol (text.toRawUTF8(), nullptr, 10);
}

bool readOrCreate (const juce::File& file, bool defaultOn)
{
    if (! file.existsAsFile())
        write (file, defaultOn);

    return parse (file.loadFileAsString()) != 0;
}

void write (const juce::File& file, bool on)
{
    if (file.existsAsFile() || file.create().wasOk())
        file.replaceWithText (on ? "1" : "0");
}

}   // namespace ZovAudio::OpenGLPreference
