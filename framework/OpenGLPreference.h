#pragma once

#include <juce_core/juce_core.h>

namespace ZovAudio::OpenGLPreference
{

/** roaming application data / "Application Support" / company / application / "gl". */
juce::File getPreferenceFile (const juce::String& companyName, const juce::String& applicationName);

/** The file's text read as a number the way C's atol reads it: leading white space, an
    optional sign, then digits up to the first other character; no digits reads as 0. */
long parse (const juce::String& text);

/** Whether the window renders through OpenGL. A missing file is first created holding "1" or
    "0" (from defaultOn) so that users can find and change it; an existing one is never touched.
    A file that cannot be written or read counts as off. */
bool readOrCreate (const juce::File& file, bool defaultOn);

/** Replaces the file's content with "1" or "0", creating it and its folders when missing.
    Failures are ignored: the preference then keeps its old value. */
void write (const juce::File& file, bool on);

}   // namespace ZovAudio::OpenGLPreference
