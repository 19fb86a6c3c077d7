#pragma once

#include <juce_core/juce_core.h>

namespace ZovAudio
{

/** The uninstaller batch script's text, with "\n" line ends (the file gets CRLF).
    It elevates itself when needed, ends every running ".exe" among `files`, deletes `files`
    in order, deletes the registry key below HKLM and removes the script's own folder. */
juce::String makeUninstallScriptText (const juce::String& applicationName, const juce::StringArray& files,
                                      const juce::String& registryKey, const juce::String& scriptFolderPath);

/** Writes the script (UTF-8 without BOM, CRLF line ends) to batFile, replacing any file there.
    scriptFolderPath is the native spelling of batFile's folder, which the script removes.
    Failures are not reported: the file is then missing, empty or the earlier one. */
void writeUninstallScriptFile (const juce::File& batFile, const juce::String& scriptFolderPath,
                               const juce::String& applicationName, const juce::StringArray& files,
                               const juce::String& registryKey);

namespace BatchText
{
    /** Text between double quotes on a command line: "%" doubled; with delayed expansion on,
        "!" escaped as well. */
    juce::String quoted (const juce::String& text, bool delayedExpansion = false);

    /** Text of an unquoted command such as echo: the interpreter's special characters
        (also parentheses, which would close a block) escaped with "^". */
    juce::String unquoted (const juce::String& text, bool delayedExpansion = false);

    /** A text inside a WQL string literal ('...') that sits between double quotes. */
    juce::String wqlQuoted (const juce::String& text, bool delayedExpansion);
}

} // namespace ZovAudio
