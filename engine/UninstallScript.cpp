#include "UninstallScript.h"
#include "../platform/Platform.h"

namespace ZovAudio
{

namespace BatchText
{
    namespace
    {
        // A line break would end the command; a quote cannot be escaped between quotes.
        bool breaksQuotes (juce::juce_wchar c)   { return c < 32 || c == 127 || c == '"'; }

        // "<" and ">" are wildcards to del as much as "?" and "*"; a colon after the drive
        // would name a stream of another file.
        bool isWildcardOrStream (juce::juce_wchar c, int position)
        {
            return juce::String ("<>|?*").containsChar (c) || (c == ':' && position != 1);
        }

        // "|" is taken for what cannot stay: between quotes it is plain text, and no Windows
        // name holds it, so a command given such a name finds nothing.
        template <typename MustGo>
        juce::String replaced (const juce::String& text, MustGo mustGo)
        {
            juce::String result;
            int position = 0;

            for (auto c : text)
                result << (mustGo (c, position++) ? juce::String ("|") : juce::String::charToString (c));

            return result;
        }

        juce::String percentsAndBangs (const juce::String& text, bool delayedExpansion)
        {
            auto escaped = text.replace ("%", "%%");
            return delayedExpansion ? escaped.replace ("!", "^!") : escaped;
        }
    }

    juce::String quoted (const juce::String& text, bool delayedExpansion)
    {
        return percentsAndBangs (replaced (text, [] (juce::juce_wchar c, int) { return breaksQuotes (c); }),
                                 delayedExpansion);
    }

    juce::String quotedName (const juce::String& name, bool delayedExpansion)
    {
        return percentsAndBangs (replaced (name, [] (juce::juce_wchar c, int position)
                                           { return breaksQuotes (c) || isWildcardOrStream (c, position); }),
                                 delayedExpansion);
    }

    juce::String unquoted (const juce::String& text, bool delayedExpansion)
    {
        juce::String escaped;

        for (auto c : text)
        {
            if (c == '%')
                escaped << "%%";
            else if (c == '!' && delayedExpansion)
                escaped << "^^!";
            else if (juce::String ("^&|<>()\"").containsChar (c))
                escaped << '^' << juce::String::charToString (c);
            else if (c < 32 || c == 127)
                escaped << ' ';   // echo text only: a line break would start a command of its own
            else
                escaped << juce::String::charToString (c);
        }

        return escaped;
    }

    juce::String wqlQuoted (const juce::String& text, bool delayedExpansion)
    {
        return quotedName (text.replace ("\\", "\\\\").replace ("'", "\\'"), delayedExpansion);
    }
}

namespace
{
    const juce::String dq ("\"");

    juce::String lastPathPart (const juce::String& path)
    {
        return path.fromLastOccurrenceOf ("\\", false, false);
    }

    juce::String withBackslashes (const juce::String& path)
    {
        return path.replaceCharacter ('/', '\\');
    }

    void addHead (juce::StringArray& lines, const juce::String& applicationName, ScriptCodePage codePage)
    {
        lines.add ("@echo off");

        if (codePage == ScriptCodePage::utf8)
            lines.add ("chcp 65001 >nul 2>&1");

        lines.addArray ({
            "cd /d " + dq + "%~dp0" + dq,
            "cls",
            "echo Uninstalling " + BatchText::unquoted (applicationName) + "...",
            "echo Please wait...",
            "",
            ":: The quiet form (" + dq + "--headless" + dq + ") neither pauses nor prompts, also once elevated",
            "set " + dq + "quiet=" + dq,
            "if /i " + dq + "%~1" + dq + "==" + dq + "--headless" + dq + " set " + dq + "quiet=1" + dq,
            "if /i " + dq + "%~2" + dq + "==" + dq + "--headless" + dq + " set " + dq + "quiet=1" + dq,
            "set " + dq + "elevatedArguments='elevated'" + dq,
            "if defined quiet set " + dq + "elevatedArguments='elevated','--headless'" + dq,
            "",
            ":: Check if the script has been passed the " + dq + "elevated" + dq + " argument",
            "if " + dq + "%~1" + dq + "==" + dq + "elevated" + dq + " goto :Elevated",
            "",
            ":: Check for admin privileges",
            "net session >nul 2>&1",
            "if %errorLevel% == 0 (",
            "    echo Already running as administrator",
            "    goto :Elevated",
            ") else (",
            "    echo Not running as administrator. Trying to elevate...",
            "    powershell -Command " + dq + "Start-Process -FilePath '%~f0' -ArgumentList %elevatedArguments% -Verb RunAs" + dq,
            "    exit /b",
            ")",
            "",
            ":: Elevated tasks",
            ":Elevated",
            "echo Deleting files..."
        });
    }

    // Lines c to t run with delayed expansion on: "!" needs its own escape there.
    void addProcessEndBlock (juce::StringArray& lines, const juce::String& name)
    {
        lines.addArray ({
            "echo Checking for running process " + BatchText::unquoted (name) + "...",
            "taskkill /im " + dq + BatchText::quotedName (name) + dq + " /f 2>nul",
            "setlocal EnableDelayedExpansion",
            "set counter=0",
            ":retry",
            "for /f " + dq + "tokens=2 delims==" + dq + " %%i in ('wmic process where " + dq + "name='"
                + BatchText::wqlQuoted (name, true) + "'" + dq + " get ProcessId /value') do set pid=%%i",
            "if defined pid (",
            "    timeout /t 1 >nul",
            "    set /a counter+=1",
            "    if !counter! lss 30 (",
            "        goto retry",
            "    ) else (",
            "        echo Process termination timed out.",
            "    )",
            "    set pid=",
            "    set counter=0",
            ") else (",
            "    echo Process " + BatchText::unquoted (name, true) + " not running.",
            ")",
            "endlocal"
        });
    }

    void addDeletion (juce::StringArray& lines, const juce::String& path)
    {
        lines.add ("echo Deleting file " + BatchText::unquoted (lastPathPart (path)) + "...");
        lines.add ("del /f /q " + dq + BatchText::quotedName (withBackslashes (path)) + dq);
    }

    void addTail (juce::StringArray& lines, const juce::String& registryKey, const juce::String& scriptFolderPath)
    {
        lines.addArray ({
            "echo Removing registry entry...",
            "reg delete " + dq + "HKLM\\" + BatchText::quoted (registryKey) + dq + " /f",
            "echo Deleting uninstaller directory...",
            "rmdir /s /q " + dq + BatchText::quotedName (withBackslashes (scriptFolderPath)) + dq,
            "echo Uninstallation finished.",
            "if not defined quiet pause"
        });
    }
}

juce::String makeUninstallScriptText (const juce::String& applicationName, const juce::StringArray& files,
                                      const juce::String& registryKey, const juce::String& scriptFolderPath,
                                      ScriptCodePage codePage)
{
    juce::StringArray lines;
    addHead (lines, applicationName, codePage);

    for (auto& path : files)
    {
        if (juce::File::createFileWithoutCheckingPath (path).hasFileExtension (".exe"))
            addProcessEndBlock (lines, lastPathPart (path));

        addDeletion (lines, path);
    }

    addTail (lines, registryKey, scriptFolderPath);
    return lines.joinIntoString ("\n") + "\n";
}

void writeUninstallScriptFile (const juce::File& batFile, const juce::String& scriptFolderPath,
                               const juce::String& applicationName, const juce::StringArray& files,
                               const juce::String& registryKey)
{
    auto textIn = [&] (ScriptCodePage codePage)
    {
        return makeUninstallScriptText (applicationName, files, registryKey, scriptFolderPath, codePage)
                   .replace ("\n", "\r\n");
    };

    // The interpreter reads a batch file line by line in the console's code page, which starts
    // as the OEM code page on Windows; Wine 8's reads it in the OEM code page whatever chcp says
    // (and without a console chcp fails there). Written in that code page, with no chcp, the
    // script reaches "Café.txt" on both, with a console or without. Only a name beyond it
    // (Japanese on a Western system) needs UTF-8 and "chcp 65001": that works where a console
    // is, as for every script run from Apps & Features, but not under Wine. Short 8.3 names
    // would avoid code pages altogether, but Windows can have them turned off per volume, and
    // one taken at install time may name another file by the time the script runs.
    auto bytes = Platform::get().encodeForBatchFile (textIn (ScriptCodePage::interpreters));

    if (! bytes.has_value())
    {
        auto utf8 = textIn (ScriptCodePage::utf8);
        bytes = juce::MemoryBlock (utf8.toRawUTF8(), utf8.getNumBytesAsUTF8());
    }

    if (batFile.exists())
        batFile.deleteFile();

    batFile.create();
    batFile.replaceWithData (bytes->getData(), bytes->getSize());
}

} // namespace ZovAudio
