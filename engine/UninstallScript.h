#pragma once

#include <juce_core/juce_core.h>

namespace ZovAudio
{

/** The code page a script's text is written in: the one the command interpreter reads batch
    files in from the start, or UTF-8, which the script's second line ("chcp 65001") switches to. */
enum class ScriptCodePage { interpreters, utf8 };

/** The uninstaller batch script's text, with "\n" line ends (the file gets CRLF).
    It elevates itself when needed, ends every running ".exe" among `files`, deletes `files`
    in order, deletes the registry key below HKLM and removes the script's own folder. Given
    "--headless" (the quiet uninstall string), it ends without waiting for a key. */
juce::String makeUninstallScriptText (const juce::String& applicationName, const juce::StringArray& files,
                                      const juce::String& registryKey, const juce::String& scriptFolderPath,
                                      ScriptCodePage codePage = ScriptCodePage::interpreters);

/** Writes the script to batFile with CRLF line ends and no BOM, replacing any file there: in the
    code page the interpreter reads it in (Platform::encodeForBatchFile) when every character
    fits there, otherwise in UTF-8 (see the source for why).
    scriptFolderPath is the native spelling of batFile's folder, which the script removes.
    Failures are not reported: the file is then missing, empty or the earlier one. */
void writeUninstallScriptFile (const juce::File& batFile, const juce::String& scriptFolderPath,
                               const juce::String& applicationName, const juce::StringArray& files,
                               const juce::String& registryKey);

/** Escapes for the Windows command interpreter. Whatever the source of a text spliced into the
    script, it reaches its command as one argument and adds no command of its own. */
namespace BatchText
{
    /** Text between double quotes on a command line: "%" doubled; with delayed expansion on,
        "!" escaped as well. A quote or control character (a line break would end the command)
        cannot stay and becomes "|", which is plain text between quotes. */
    juce::String quoted (const juce::String& text, bool delayedExpansion = false);

    /** As quoted, for a file name or path given to del, rmdir or taskkill: the wildcards
        ("<>?*", as del reads them) and a colon after the drive become "|" too, so that the
        command can never match more than the one file. */
    juce::String quotedName (const juce::String& name, bool delayedExpansion = false);

    /** Text of an unquoted command such as echo: the interpreter's special characters (also
        quotes and parentheses, which would close a block) escaped with "^"; control characters
        become spaces. */
    juce::String unquoted (const juce::String& text, bool delayedExpansion = false);

    /** A text inside a WQL string literal ('...') that sits between double quotes. */
    juce::String wqlQuoted (const juce::String& text, bool delayedExpansion);
}

} // namespace ZovAudio
