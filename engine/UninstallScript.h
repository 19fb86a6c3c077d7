#pragma once

#include <juce_core/juce_core.h>

namespace ZovAudio
{

/** The code page a script's text is written in: the one the command interpreter reads batch
    files in from the start, or UTF-8, which the script's second line ("chcp 65001") switches to. */
enum class ScriptCodePage
{
    interpreters,
    utf8
};

/** What the uninstaller script removes, and where it lives. Paths are native. */
struct UninstallScriptContents
{
    juce::String applicationName;
    juce::StringArray files;              // what the installation wrote, in order
    juce::StringArray folders;            // what it made, deepest first: each removed only when empty
    juce::String registryKey;             // the entry below HKLM, or HKCU when forCurrentUser
    juce::String scriptPath;              // the script itself
    juce::String recordPath;              // the install record beside it
    juce::String journalPath;             // where an installation keeps its journal while it runs
    bool forCurrentUser = false;          // installed for the current user alone: no rights needed to remove it
    juce::Array<juce::int64> fileSizes;   // beside `files`: each one's size as written, -1 (or none) where unknown
};

/** The uninstaller batch script's text, with "\n" line ends (the file gets CRLF).

    It elevates itself when needed (the script's path reaches PowerShell as data, never as
    code). While an installation's journal is there (the file, or its name in the registry
    entry) an installation was cut short: it then removes nothing, says "An interrupted
    installation of <product> must be completed first: run the installer again." and ends with
    exit code 1, keeping the entry. Otherwise it refuses to touch anything below a folder of `folders` that has become a link,
    ends every running ".exe" among `files`, deletes `files` (read-only and hidden ones too; one
    with a size in `fileSizes` only while it still has that size, else it is kept and named) and
    removes each of `folders` that is empty by then: never recursively, so nothing the
    installation did not write goes, and no link is followed. When something cannot be removed it
    names it, keeps the registry entry, the record and itself, and ends with exit code 1, so it
    can run again. Otherwise it deletes the entry, the record, itself and the folders of
    `folders` that held it, and ends with 0. Given "--headless" (the quiet uninstall string), it
    never waits for a key. Paths too long for the interpreter's commands are given to them in
    their "\\?\" form (the interpreter cannot read a size there: such a file goes unchecked).
    Every program it starts is named by its full path in the Windows folder. */
juce::String makeUninstallScriptText (const UninstallScriptContents& contents,
                                      ScriptCodePage codePage = ScriptCodePage::interpreters);

/** Writes the script to batFile with CRLF line ends and no BOM, replacing any file there: in the
    code page the interpreter reads it in (Platform::encodeForBatchFile) when every character
    fits there, otherwise in UTF-8 (see the source for why). False when it could not be written
    whole. */
bool writeUninstallScriptFile (const juce::File& batFile, const UninstallScriptContents& contents);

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

}   // namespace ZovAudio
