#include "OpenGLPreference.h"
#include "../platform/Platform.h"

#include <cstdlib>

namespace ZovAudio::OpenGLPreference
{

juce::File fileFor (const juce::String& companyName, const juce::String& applicationName)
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
        if (file.create().wasOk())
            file.replaceWithText (defaultOn ? "1" : "0");

    return parse (file.loadFileAsString()) != 0;
}

} // namespace ZovAudio::OpenGLPreference
