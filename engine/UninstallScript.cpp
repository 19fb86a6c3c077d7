#include "UninstallScript.h"
#include "Journal.h"
#include "RunFiles.h"
#include "../platform/Platform.h"
#include "../platform/Disk.h"

namespace ZovAudio
{

namespace BatchText
{
    namespace
    {
        // A line break would end the command; a quote cannot be escaped between quotes.
        bool breaksQuotes (juce::juce_wchar c) { return c < 32 || c == 127 || c == '"'; }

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
        return percentsAndBangs (replaced (name, [] (juce::juce_wchar c, int position) { return breaksQuotes (c) || isWildcardOrStream (c, position); }),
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

    // del, rmdir and "if exist" reach a path beyond MAX_PATH (a folder's 248) only in the form
    // that the system does not parse: "\\?\C:\...".
    constexpr int longestPlainPath = 247;

    bool needsLongForm (const juce::String& path)
    {
        return path.length() > longestPlainPath;
    }

    // A path between quotes in a command line: only "%" needs its escape there. Each command gets
    // the path itself, never through a variable: Wine's interpreter expands the "%" of a
    // variable's value once more.
    juce::String quotedPath (const juce::String& path)
    {
        auto native = withBackslashes (path);
        auto escaped = BatchText::quotedName (native);

        if (needsLongForm (native))
            escaped = (native.startsWith ("\\\\") ? "\\\\?\\UNC\\" + escaped.substring (2) : "\\\\?\\" + escaped);

        return dq + escaped + dq;
    }

    // Wine's interpreter (8.0) reads a path into MAX_PATH characters, its "\\?\" form as well
    // ("File name is too long"): there a long path is given once more with the folders that exist
    // in their short (8.3) names, which it reaches. Only under Wine: Windows takes the first form,
    // and a short name could by then belong to another file.
    juce::String shortFormUnderWine (const juce::String& path)
    {
        auto& platform = Platform::get();

        if (! needsLongForm (withBackslashes (path)) || ! platform.isRunningUnderWine())
            return {};

        auto shortPath = platform.shortPathOf (platform.fileForPath (path));
        return shortPath.length() <= longestPlainPath ? shortPath : juce::String();
    }

    // A command on one path past MAX_PATH, tried by its short form too where that is needed.
    juce::String withShortFormToo (const juce::String& command, const juce::String& path, const juce::String& options)
    {
        auto shortPath = shortFormUnderWine (path);

        if (shortPath.isEmpty())
            return command + " " + quotedPath (path) + options;

        return "(" + command + " " + quotedPath (path) + options + " & if exist " + quotedPath (path) + " " + command + " "
               + dq + BatchText::quotedName (shortPath) + dq + options + ")";
    }

    // del for one file. Wine's interpreter (8.0) dies inside "del /q" given a path in its "\\?\"
    // form, which ended the whole script right there with exit code 0: nothing after it ran, not
    // the check that names a file still there, and not the failure's exit code 1. Without /q it
    // reports the failure and the script goes on. /q only spares the question del asks before it
    // empties a folder, and a file is deleted only where no folder is; should one appear in
    // between, "<nul" leaves that question without an answer to wait for.
    juce::String deleteCommand (const juce::String& path)
    {
        if (needsLongForm (withBackslashes (path)))
            return withShortFormToo ("del /f /a", path, " <nul");

        return "del /f /q /a " + quotedPath (path);
    }

    // The same path with "\*" appended: there is something there only when it is a folder.
    juce::String quotedFolderContents (const juce::String& path)
    {
        return quotedPath (path).dropLastCharacters (1) + "\\*" + dq;
    }

    // A program named bare is looked for in the current folder first, then along PATH, where a
    // user may have put a folder of their own: each one is named by its full path instead. The
    // system folder is written as the installer found it, never as %SystemRoot%: a user's own
    // environment (HKEY_CURRENT_USER\Environment) can set that variable, and the elevated
    // interpreter inherits it.
    juce::String systemFolder()
    {
        return Platform::get().getSystemProgramsFolder();
    }

    juce::String systemProgram (const juce::String& relativePath)
    {
        return dq + systemFolder() + "\\" + relativePath + dq;
    }

    void addHead (juce::StringArray& lines, const juce::String& applicationName, ScriptCodePage codePage, bool forCurrentUser)
    {
        lines.add ("@echo off");

        if (codePage == ScriptCodePage::utf8)
            lines.add ("chcp 65001 >nul 2>&1");

        lines.addArray ({
            "setlocal DisableDelayedExpansion",
            ":: Out of the folders it removes",
            "cd /d " + dq + systemFolder() + dq,
            "",
            ":: The quiet form (" + dq + "--headless" + dq + ") neither pauses nor prompts, also once elevated",
            "set " + dq + "quiet=" + dq,
            "if /i " + dq + "%~1" + dq + "==" + dq + "--headless" + dq + " set " + dq + "quiet=1" + dq,
            "if /i " + dq + "%~2" + dq + "==" + dq + "--headless" + dq + " set " + dq + "quiet=1" + dq,
            "if not defined quiet cls",
            "echo Uninstalling " + BatchText::unquoted (applicationName) + "...",
            "echo Please wait...",
            "",
        });

        // Installed for the current user alone: the user's own rights remove it, no prompt.
        if (forCurrentUser)
        {
            lines.addArray ({ "set " + dq + "failed=" + dq, "set " + dq + "attributes=" + dq });
            return;
        }

        lines.addArray ({
            ":: Check if the script has been passed the " + dq + "elevated" + dq + " argument",
            "if " + dq + "%~1" + dq + "==" + dq + "elevated" + dq + " goto :Elevated",
            "",
            ":: Check for admin privileges",
            systemProgram ("net.exe") + " session >nul 2>&1",
            "if %errorLevel% == 0 (",
            "    echo Already running as administrator",
            "    goto :Elevated",
            ")",
            "echo Not running as administrator. Trying to elevate...",
            ":: The script's path reaches PowerShell as data, in the environment, never as code; the",
            ":: elevated interpreter gets it whole between quotes and passes on its exit code.",
            "set " + dq + "ZOV_UNINSTALL_SCRIPT=%~f0" + dq,
            "set " + dq + "ZOV_UNINSTALL_ARGUMENTS=elevated" + dq,
            "if defined quiet set " + dq + "ZOV_UNINSTALL_ARGUMENTS=elevated --headless" + dq,
            systemProgram ("WindowsPowerShell\\v1.0\\powershell.exe") + " -NoProfile -NonInteractive -Command " + dq
                + "$q = [char]34; try { $p = Start-Process -FilePath ([Environment]::SystemDirectory + '\\cmd.exe')"
                  " -ArgumentList ('/d /c ' + $q + $q + $env:ZOV_UNINSTALL_SCRIPT + $q + ' ' + $env:ZOV_UNINSTALL_ARGUMENTS + $q)"
                  " -Verb RunAs -Wait -PassThru; exit $p.ExitCode } catch { exit 1 }"
                + dq,
            "exit /b %errorLevel%",
            "",
            ":: Elevated tasks",
            ":Elevated",
            "set " + dq + "failed=" + dq,
            "set " + dq + "attributes=" + dq,
        });
    }

    // The process-end block runs with delayed expansion on: "!" needs its own escape there.
    // Each block has its own label: goto looks forward first and would find the next block's.
    void addProcessEndBlock (juce::StringArray& lines, const juce::String& name, int blockNumber)
    {
        auto retry = "retry" + juce::String (blockNumber);

        lines.addArray ({ "echo Checking for running process " + BatchText::unquoted (name) + "...",
                          systemProgram ("taskkill.exe") + " /im " + dq + BatchText::quotedName (name) + dq + " /f 2>nul",
                          "setlocal EnableDelayedExpansion",
                          "set counter=0",
                          ":" + retry,
                          "for /f " + dq + "tokens=2 delims==" + dq + " %%i in ('" + systemFolder() + "\\wbem\\WMIC.exe process where " + dq + "name='"
                              + BatchText::wqlQuoted (name, true) + "'" + dq + " get ProcessId /value') do set pid=%%i",
                          "if defined pid (",
                          "    " + systemProgram ("timeout.exe") + " /t 1 >nul",
                          "    set /a counter+=1",
                          "    if !counter! lss 30 (",
                          "        goto " + retry,
                          "    ) else (",
                          "        echo Process termination timed out.",
                          "    )",
                          "    set pid=",
                          "    set counter=0",
                          ") else (",
                          "    echo Process " + BatchText::unquoted (name, true) + " not running.",
                          ")",
                          "endlocal" });
    }

    // A folder the installation made that is a link now (a junction or a symbolic link, attribute
    // "l") leads elsewhere: nothing is removed through it. The dashes stand in for attributes the
    // system does not give.
    void addLinkChecks (juce::StringArray& lines, const juce::StringArray& folders)
    {
        lines.add ("echo Checking folders...");

        for (auto& folder : folders)
        {
            if (needsLongForm (folder))
                continue;   // "for" takes "?" for a wildcard; only del and rmdir reach it

            auto path = quotedPath (folder);
            lines.addArray ({
                "for %%f in (" + path + ") do set " + dq + "attributes=%%~af---------" + dq,
                "if " + dq + "%attributes:~8,1%" + dq + "==" + dq + "l" + dq + " (",
                "    echo " + path + " is a link now, not the folder the installer made: nothing is removed through it.",
                "    set " + dq + "failed=1" + dq,
                ")",
            });
        }

        lines.add ("if defined failed goto :Incomplete");
    }

    // A file the installation wrote: gone, or the uninstallation is not complete. A folder in its
    // place is not the installation's and stays, and so does a file whose size is no longer the
    // one written (a user's edited preset). "for" reads the size only of a plain path.
    void addDeletions (juce::StringArray& lines, const UninstallScriptContents& contents)
    {
        lines.add ("echo Deleting files...");
        int exeBlocks = 0;

        for (int i = 0; i < contents.files.size(); ++i)
        {
            auto& file = contents.files[i];

            if (juce::File::createFileWithoutCheckingPath (file).hasFileExtension (".exe"))
                addProcessEndBlock (lines, lastPathPart (file), ++exeBlocks);

            auto path = quotedPath (file);
            auto isFolder = "if exist " + quotedFolderContents (file);
            auto isFile = "if exist " + path + " if not exist " + quotedFolderContents (file);
            auto size = i < contents.fileSizes.size() ? contents.fileSizes[i] : (juce::int64) -1;

            lines.addArray ({
                "echo Deleting file " + BatchText::unquoted (lastPathPart (withBackslashes (file))) + "...",
                isFolder + " echo Kept " + path + ": a folder is there now, not the file the installer wrote.",
            });

            if (size >= 0 && ! needsLongForm (withBackslashes (file)))
            {
                auto asWritten = "if " + dq + "%size%" + dq + "==" + dq + juce::String (size) + dq;
                lines.addArray ({
                    "set " + dq + "size=" + dq,
                    isFile + " for %%f in (" + path + ") do set " + dq + "size=%%~zf" + dq,
                    "if defined size if not " + dq + "%size%" + dq + "==" + dq + juce::String (size) + dq + " echo Kept " + path
                        + ": it changed since the installer wrote it.",
                    asWritten + " " + deleteCommand (file) + " >nul 2>&1",
                    asWritten + " " + isFile + " (",
                });
            }
            else
            {
                lines.addArray ({
                    isFile + " " + deleteCommand (file) + " >nul 2>&1",
                    isFile + " (",
                });
            }

            lines.addArray ({
                "    echo Could not remove " + path,
                "    set " + dq + "failed=1" + dq,
                ")",
            });
        }
    }

    // A folder the installation made, removed only when empty: never with what is in it.
    void addFolderRemovals (juce::StringArray& lines, const juce::StringArray& folders)
    {
        lines.add ("echo Removing folders...");

        for (auto& folder : folders)
        {
            auto isFolder = "if exist " + quotedFolderContents (folder);
            lines.add (isFolder + " " + withShortFormToo ("rmdir", folder, {}) + " >nul 2>&1");
            lines.add (isFolder + " echo Kept " + quotedPath (folder) + ": it holds what the installer did not put there.");
        }
    }

    // A cut-short installation has new files in place that no record names yet, or old ones
    // aside: only the installer can finish or undo it.
    void addInterruptedInstallationCheck (juce::StringArray& lines, const UninstallScriptContents& contents)
    {
        auto key = dq + (contents.forCurrentUser ? "HKCU\\" : "HKLM\\") + BatchText::quoted (contents.registryKey) + dq;
        lines.add (systemProgram ("reg.exe") + " query " + key + " /v " + journalValueName + " >nul 2>&1");
        lines.add ("if not errorlevel 1 goto :Interrupted");

        if (contents.journalPath.isNotEmpty())
            lines.add ("if exist " + quotedPath (contents.journalPath) + " goto :Interrupted");
    }

    void addEnd (juce::StringArray& lines, const UninstallScriptContents& contents, const juce::StringArray& scriptFolders)
    {
        auto key = dq + (contents.forCurrentUser ? "HKCU\\" : "HKLM\\") + BatchText::quoted (contents.registryKey) + dq;

        // The last line is read whole before it runs: the script can delete itself and still end.
        // Its own path as written, not "%~f0": Wine's interpreter expands a "%" in that again.
        juce::String lastLine ("(" + deleteCommand (contents.recordPath) + " & " + deleteCommand (contents.scriptPath));

        for (auto& folder : scriptFolders)
            lastLine << " & " << withShortFormToo ("rmdir", folder, {});

        lastLine << " & exit /b 0) >nul 2>&1";

        lines.addArray ({
            "if defined failed goto :Incomplete",
            "echo Removing registry entry...",
            systemProgram ("reg.exe") + " delete " + key + " /f >nul 2>&1",
            systemProgram ("reg.exe") + " query " + key + " >nul 2>&1",
            "if not errorlevel 1 (",
            "    echo Could not remove the registry entry.",
            "    goto :Incomplete",
            ")",
            "echo Uninstallation finished.",
            "if not defined quiet pause",
            lastLine,
            "",
            ":Incomplete",
            "echo.",
            "echo Uninstallation is not complete: what is named above is still there.",
            "echo Close the programs that use it, then run the uninstaller again.",
            "if not defined quiet pause",
            "exit /b 1",
            "",
            ":Interrupted",
            "echo An interrupted installation of " + BatchText::unquoted (contents.applicationName)
                + " must be completed first: run the installer again.",
            "if not defined quiet pause",
            "exit /b 1",
        });
    }

    // The folders of `folders` that hold the script: they can go only once it has.
    juce::StringArray foldersHoldingTheScript (const UninstallScriptContents& contents)
    {
        juce::StringArray holding;
        auto script = withBackslashes (contents.scriptPath);

        for (auto& folder : contents.folders)
            if (script.startsWithIgnoreCase (withBackslashes (folder) + "\\"))
                holding.add (folder);

        return holding;
    }
}

juce::String makeUninstallScriptText (const UninstallScriptContents& contents, ScriptCodePage codePage)
{
    auto scriptFolders = foldersHoldingTheScript (contents);
    juce::StringArray otherFolders (contents.folders);

    for (auto& folder : scriptFolders)
        otherFolders.removeString (folder);

    juce::StringArray lines;
    addHead (lines, contents.applicationName, codePage, contents.forCurrentUser);
    addInterruptedInstallationCheck (lines, contents);
    addLinkChecks (lines, contents.folders);
    addDeletions (lines, contents);
    addFolderRemovals (lines, otherFolders);
    addEnd (lines, contents, scriptFolders);
    return lines.joinIntoString ("\n") + "\n";
}

bool writeUninstallScriptFile (const juce::File& batFile, const UninstallScriptContents& contents)
{
    auto textIn = [&] (ScriptCodePage codePage) {
        return makeUninstallScriptText (contents, codePage).replace ("\n", "\r\n");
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

    // An earlier script is read-only and hidden: it goes first, through the checked calls.
    RunFiles::makeFolder (batFile.getParentDirectory());
    return RunFiles::remove (batFile) && RunFiles::replace (batFile, *bytes) && Disk::sizeOf (batFile) == (juce::int64) bytes->getSize();
}

}   // namespace ZovAudio
