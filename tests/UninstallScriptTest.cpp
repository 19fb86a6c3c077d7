#include <gtest/gtest.h>

#include "engine/UninstallScript.h"
#include "engine/UninstallRegistryEntry.h"
#include "EngineTestSupport.h"

using namespace ZovAudio;

namespace
{
const juce::String key = uninstallRegistryKeyFor ("<appUuid>");
const juce::String productFolder = "C:\\Program Files\\Zov Audio\\Quorvex Light";

// Each program the script starts, by its full path in the system folder as the platform names it
// (never %SystemRoot%, which a user's own environment can set).
const juce::String systemFolder ("C:\\Windows\\System32");
const juce::String regExe ("\"" + systemFolder + "\\reg.exe\""), taskkillExe ("\"" + systemFolder + "\\taskkill.exe\""),
    powershellExe ("\"" + systemFolder + "\\WindowsPowerShell\\v1.0\\powershell.exe\"");

UninstallScriptContents contentsWith (const juce::StringArray& files, const juce::StringArray& folders,
                                      const juce::String& name = "Quorvex Light")
{
    UninstallScriptContents contents;
    contents.applicationName = name;
    contents.files = files;
    contents.folders = folders;
    contents.registryKey = key;
    contents.scriptPath = productFolder + "\\Uninstall Quorvex Light.bat";
    contents.recordPath = productFolder + "\\Uninstall Quorvex Light - installed files.txt";
    return contents;
}

// What the script does to each path, in order: "check" (no link in a folder's place),
// "delete" a file, "remove" a folder when empty, each followed by the path as written.
juce::StringArray pathsHandedOver (const juce::String& text)
{
    juce::StringArray steps;

    for (auto& line : juce::StringArray::fromLines (text))
    {
        auto quoted = line.fromFirstOccurrenceOf ("\"", false, false).upToFirstOccurrenceOf ("\"", false, false);

        if (line.startsWith ("for %%f in (\""))
            steps.add ("check " + quoted);
        else if ((line.contains (" del /f /q /a \"") || line.contains (" del /f /a \"")) && ! line.startsWith ("("))
            steps.add ("delete " + quoted);
        else if (line.contains (" rmdir \"") && ! line.startsWith ("("))
            steps.add ("remove " + quoted.upToLastOccurrenceOf ("\\*", false, false));
    }

    return steps;
}

int lineOf (const juce::StringArray& lines, const juce::String& line) { return lines.indexOf (line); }
}

TEST (UninstallScript, RemovesTheRecordedFilesThenTheFoldersItMadeWhenEmptyAndNothingElse)
{
    struct Case
    {
        const char* what;
        juce::StringArray files, folders;
        juce::StringArray expectedSteps;
        juce::String lastLine;
    };

    const juce::String vst3 = "C:\\Program Files\\Common Files\\VST3\\Q.vst3";
    const juce::String bundle = "C:\\Program Files\\Common Files\\Avid\\Audio\\Plug-Ins\\Q.aaxplugin";
    const juce::String ending = "del /f /q /a \"" + productFolder + "\\Uninstall Quorvex Light - installed files.txt\" & del /f /q /a \""
                                + productFolder + "\\Uninstall Quorvex Light.bat\"";

    const Case cases[] = {
        { "a file in a shared folder, nothing made",
          { vst3 },
          {},
          { "delete " + vst3 },
          "(" + ending + " & exit /b 0) >nul 2>&1" },
        { "an unpacked bundle: its files, then its folders deepest first",
          { bundle + "\\Contents\\x64\\Q.aaxplugin", bundle + "\\Contents\\Info.plist" },
          { bundle + "\\Contents\\x64", bundle + "\\Contents", bundle },
          { "check " + bundle + "\\Contents\\x64", "check " + bundle + "\\Contents", "check " + bundle,
            "delete " + bundle + "\\Contents\\x64\\Q.aaxplugin", "delete " + bundle + "\\Contents\\Info.plist",
            "remove " + bundle + "\\Contents\\x64", "remove " + bundle + "\\Contents", "remove " + bundle },
          "(" + ending + " & exit /b 0) >nul 2>&1" },
        { "the folders that hold the script go last, after it",
          { productFolder + "\\Helper.exe", productFolder + "\\icon.ico" },
          { productFolder + "\\Presets", productFolder, "C:\\Program Files\\Zov Audio" },
          { "check " + productFolder + "\\Presets", "check " + productFolder, "check C:\\Program Files\\Zov Audio",
            "delete " + productFolder + "\\Helper.exe", "delete " + productFolder + "\\icon.ico",
            "remove " + productFolder + "\\Presets" },
          "(" + ending + " & rmdir \"" + productFolder + "\" & rmdir \"C:\\Program Files\\Zov Audio\" & exit /b 0) >nul 2>&1" },
    };

    for (auto& c : cases)
    {
        auto text = makeUninstallScriptText (contentsWith (c.files, c.folders));
        auto lines = juce::StringArray::fromLines (text);
        EXPECT_EQ (pathsHandedOver (text), c.expectedSteps) << c.what;

        // Never a recursive removal: a folder goes only when nothing is left in it.
        EXPECT_FALSE (text.containsIgnoreCase ("/s")) << c.what;

        // The entry goes only when everything recorded did; otherwise it stays and the script fails.
        auto incomplete = lineOf (lines, ":Incomplete");
        auto entry = lineOf (lines, regExe + " delete \"HKLM\\" + key + "\" /f >nul 2>&1");
        auto last = lineOf (lines, c.lastLine);
        ASSERT_GT (entry, 0) << c.what;
        ASSERT_GT (last, entry) << c.what;
        EXPECT_EQ (lines[entry - 2], "if defined failed goto :Incomplete") << c.what;
        EXPECT_EQ (lines.indexOf (regExe + " query \"HKLM\\" + key + "\" >nul 2>&1"), entry + 1) << c.what;
        EXPECT_EQ (lines[entry + 2], "if not errorlevel 1 (") << c.what;
        EXPECT_GT (incomplete, last) << c.what;
        EXPECT_EQ (lines[incomplete + 5], "exit /b 1") << c.what;
        EXPECT_EQ (lines[incomplete + 4], "if not defined quiet pause") << c.what;
    }
}

TEST (UninstallScript, FailuresAreNamedAndKeepTheUninstallationIncomplete)
{
    auto lines = juce::StringArray::fromLines (makeUninstallScriptText (contentsWith ({ "C:\\A\\X.vst3" }, {})));
    auto first = lineOf (lines, "echo Deleting file X.vst3...");
    ASSERT_GT (first, 0);

    // A path ending in "\*" exists when there is a folder, which is how the script tells a folder
    // from a file. A folder found in the file's place is named and kept, without setting failed.
    // After del the same test is made again: the file's presence decides, not an exit code from
    // del.
    const juce::StringArray expected {
        "echo Deleting file X.vst3...",
        "if exist \"C:\\A\\X.vst3\\*\" echo Kept \"C:\\A\\X.vst3\": a folder is there now, not the file the installer wrote.",
        "if exist \"C:\\A\\X.vst3\" if not exist \"C:\\A\\X.vst3\\*\" del /f /q /a \"C:\\A\\X.vst3\" >nul 2>&1",
        "if exist \"C:\\A\\X.vst3\" if not exist \"C:\\A\\X.vst3\\*\" (",
        "    echo Could not remove \"C:\\A\\X.vst3\"",
        "    set \"failed=1\"",
        ")",
    };

    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ (lines[first + i], expected[i]);

    // Links among the folders it made stop it before anything is removed.
    auto withFolder = juce::StringArray::fromLines (makeUninstallScriptText (contentsWith ({ "C:\\A\\B\\X.vst3" }, { "C:\\A\\B" })));
    // %%~af gives the folder's attributes as a row of letters and dashes, and character 8, counted
    // from 0, is "l" for a link. For a folder that is gone the row is empty; the dashes written
    // after it then fill that place, so the comparison below sees "-" and the script goes on.
    auto check = lineOf (withFolder, "for %%f in (\"C:\\A\\B\") do set \"attributes=%%~af---------\"");
    ASSERT_GT (check, 0);
    EXPECT_EQ (withFolder[check + 1], "if \"%attributes:~8,1%\"==\"l\" (");
    EXPECT_EQ (withFolder[check + 3], "    set \"failed=1\"");
    EXPECT_LT (check, lineOf (withFolder, "echo Deleting files..."));
    EXPECT_EQ (withFolder[lineOf (withFolder, "echo Deleting files...") - 1], "if defined failed goto :Incomplete");
}

TEST (UninstallScript, ElevatesWithThePathAsDataAndTheQuietFormNeverWaits)
{
    auto text = makeUninstallScriptText (contentsWith ({ "C:\\A\\X.vst3" }, {}));
    auto lines = juce::StringArray::fromLines (text);

    // PowerShell reads the path from the environment; it is never part of its command text.
    EXPECT_TRUE (lines.contains ("set \"ZOV_UNINSTALL_SCRIPT=%~f0\""));
    auto powershell = lines[lines.indexOf ("if defined quiet set \"ZOV_UNINSTALL_ARGUMENTS=elevated --headless\"") + 1];
    ASSERT_TRUE (powershell.startsWith (powershellExe + " "));
    auto command = powershell.substring (powershellExe.length() + 1);
    EXPECT_TRUE (command.startsWith ("-NoProfile -NonInteractive -Command \"$q = [char]34;"));
    EXPECT_FALSE (command.contains ("%"));
    EXPECT_EQ (command.length() - command.removeCharacters ("\"").length(), 2) << "one quoted argument";
    EXPECT_TRUE (command.endsWith ("\""));
    EXPECT_EQ (lines[lines.indexOf (powershell) + 1], "exit /b %errorLevel%");

    // Every pause and the screen clearing are for a person at the console only.
    for (auto& line : lines)
        if (! line.startsWith ("::") && (line.contains ("pause") || line.contains ("cls")))
            EXPECT_TRUE (line.startsWith ("if not defined quiet ")) << line;
}

TEST (UninstallScript, PathsBeyondMaxPathReachTheCommandsInTheirLongForm)
{
    // 3 characters for the drive, 40 times 7 for the folders and 6 for the file make 289, beyond
    // the 260 of MAX_PATH. The folder alone, without its last backslash, has 282.
    auto deep = "C:\\" + juce::String::repeatedString ("Folder\\", 40) + "X.vst3";
    auto steps = pathsHandedOver (makeUninstallScriptText (contentsWith ({ deep, "C:\\Short\\Y.vst3" }, { "C:\\" + juce::String::repeatedString ("Folder\\", 40).dropLastCharacters (1) })));

    EXPECT_TRUE (steps.contains ("delete \\\\?\\" + deep));
    EXPECT_TRUE (steps.contains ("delete C:\\Short\\Y.vst3"));
    EXPECT_TRUE (steps.contains ("remove \\\\?\\C:\\" + juce::String::repeatedString ("Folder\\", 40).dropLastCharacters (1)));
    // "for" reads "?" as a wildcard: the link check does not get the long form.
    for (auto& step : steps)
        EXPECT_FALSE (step.startsWith ("check \\\\?\\")) << step;
}

TEST (UninstallScript, AFileThatCannotBeRemovedIsNamedAndFailsTheScriptAtAnyLength)
{
    // Wine's interpreter dies inside "del /q" given a "\\?\" path, which ended the script with 0
    // before its check: the long form goes to del without /q, and the check follows as for any file.
    const auto deep = "C:\\" + juce::String::repeatedString ("Folder\\", 40) + "X.vst3";
    const auto longForm = "\"\\\\?\\" + deep + "\"";

    struct Case
    {
        juce::String file, quoted, deletion;
    };
    const Case cases[] = {
        { "C:\\A\\X.vst3", "\"C:\\A\\X.vst3\"", "del /f /q /a \"C:\\A\\X.vst3\" >nul 2>&1" },
        { deep, longForm, "del /f /a " + longForm + " <nul >nul 2>&1" },
    };

    for (auto& c : cases)
    {
        auto lines = juce::StringArray::fromLines (makeUninstallScriptText (contentsWith ({ c.file }, {})));
        auto first = lineOf (lines, "echo Deleting file X.vst3...");
        ASSERT_GT (first, 0) << c.file;

        auto isFile = "if exist " + c.quoted + " if not exist " + c.quoted.dropLastCharacters (1) + "\\*\"";
        const juce::StringArray expected {
            isFile + " " + c.deletion,
            isFile + " (",
            "    echo Could not remove " + c.quoted,
            "    set \"failed=1\"",
            ")",
        };

        for (int i = 0; i < expected.size(); ++i)
            EXPECT_EQ (lines[first + 2 + i], expected[i]) << c.file;

        // The failure skips the entry's removal and ends the script with 1.
        auto entry = lineOf (lines, regExe + " delete \"HKLM\\" + key + "\" /f >nul 2>&1");
        EXPECT_EQ (lines[entry - 2], "if defined failed goto :Incomplete") << c.file;
        EXPECT_GT (entry, first + 2 + expected.size()) << c.file;
    }

    // The script's own last line takes the same form for a record and a script beyond MAX_PATH.
    auto contents = contentsWith ({ "C:\\A\\X.vst3" }, {});
    const auto deepFolder = "C:\\" + juce::String::repeatedString ("Folder\\", 40) + "Helper";
    contents.scriptPath = deepFolder + "\\Uninstall Quorvex Light.bat";
    contents.recordPath = deepFolder + "\\Uninstall Quorvex Light - installed files.txt";
    auto lines = juce::StringArray::fromLines (makeUninstallScriptText (contents));

    EXPECT_TRUE (lines.contains ("(del /f /a \"\\\\?\\" + contents.recordPath + "\" <nul & del /f /a \"\\\\?\\" + contents.scriptPath
                                 + "\" <nul & exit /b 0) >nul 2>&1"));

    for (auto& line : lines)
        EXPECT_FALSE (line.contains ("/q /a \"\\\\?\\")) << line;
}

TEST (UninstallScript, EachProcessEndBlockRetriesAtItsOwnLabel)
{
    auto text = makeUninstallScriptText (contentsWith ({ "C:\\A\\X.vst3", "C:\\B\\Y.exe", "C:\\B\\Z.EXE" }, {}));
    auto lines = juce::StringArray::fromLines (text);

    EXPECT_TRUE (lines.contains (taskkillExe + " /im \"Y.exe\" /f 2>nul"));
    EXPECT_TRUE (lines.contains (taskkillExe + " /im \"Z.EXE\" /f 2>nul"));
    EXPECT_FALSE (lines.contains (taskkillExe + " /im \"X.vst3\" /f 2>nul"));
    EXPECT_TRUE (lines.contains (":retry1") && lines.contains ("        goto retry1"));
    EXPECT_TRUE (lines.contains (":retry2") && lines.contains ("        goto retry2"));
    EXPECT_TRUE (lines.contains ("for /f \"tokens=2 delims==\" %%i in ('C:\\Windows\\System32\\wbem\\WMIC.exe process where \"name='Y.exe'\" get ProcessId /value') do set pid=%%i"));
    EXPECT_LT (lineOf (lines, taskkillExe + " /im \"Y.exe\" /f 2>nul"), lineOf (lines, "echo Deleting file Y.exe..."));
}

TEST (UninstallScript, SplicedTextReachesTheCommandsUnchanged)
{
    // "%" would start a variable, "&" and ")" would end a command or a block: all are escaped.
    auto contents = contentsWith ({ "C:\\50% Off\\Tool (x64).exe" }, { "C:\\50% Off" }, "Q&A (Beta) 100%");
    contents.registryKey = "SOFTWARE\\{a%b}";
    auto text = makeUninstallScriptText (contents);

    EXPECT_TRUE (text.contains ("echo Uninstalling Q^&A ^(Beta^) 100%%...\n"));
    EXPECT_TRUE (text.contains (" del /f /q /a \"C:\\50%% Off\\Tool (x64).exe\" >nul 2>&1\n"));
    EXPECT_TRUE (text.contains ("echo Deleting file Tool ^(x64^).exe...\n"));
    EXPECT_TRUE (text.contains (taskkillExe + " /im \"Tool (x64).exe\" /f 2>nul\n"));
    EXPECT_TRUE (text.contains ("    echo Process Tool ^(x64^).exe not running.\n"));
    EXPECT_TRUE (text.contains (regExe + " delete \"HKLM\\SOFTWARE\\{a%%b}\" /f >nul 2>&1\n"));
    EXPECT_TRUE (text.contains ("if exist \"C:\\50%% Off\\*\" rmdir \"C:\\50%% Off\" >nul 2>&1\n"));

    // Inside the delayed-expansion block "!" is escaped; in a WQL literal "'" too.
    auto bang = makeUninstallScriptText (contentsWith ({ "C:\\B\\Hey!'s.exe" }, {}, "Q"));
    EXPECT_TRUE (bang.contains ("where \"name='Hey^!\\'s.exe'\" get"));
    EXPECT_TRUE (bang.contains ("    echo Process Hey^^!'s.exe not running.\n"));
    EXPECT_TRUE (bang.contains ("echo Checking for running process Hey!'s.exe...\n"));
    // Outside that block, delayed expansion is off: "!" stays as it is.
    EXPECT_TRUE (bang.contains (" del /f /q /a \"C:\\B\\Hey!'s.exe\" >nul 2>&1\n"));
}

TEST (UninstallScript, Utf8TextSwitchesTheInterpreterToUtf8OnItsSecondLine)
{
    auto contents = contentsWith ({ "C:\\A\\X.vst3" }, {});
    auto text = makeUninstallScriptText (contents, ScriptCodePage::utf8);
    // The two forms differ in that one line. It has to stand before the names, because the
    // interpreter decodes each line with the code page in force when it reads it.
    EXPECT_EQ (text, makeUninstallScriptText (contents).replace ("@echo off\n", "@echo off\nchcp 65001 >nul 2>&1\n"));
    EXPECT_FALSE (makeUninstallScriptText (contents).contains ("chcp"));
}

namespace
{
// A console code page that holds ASCII and, of the rest, only "\xc3\xb6" (as code page 437: 0x94).
std::optional<juce::MemoryBlock> asciiAndOUmlaut (const juce::String& text)
{
    juce::MemoryOutputStream out;

    for (auto c : text)
    {
        if (c >= 128 && c != 0xf6)
            return std::nullopt;

        out.writeByte ((char) (c == 0xf6 ? 0x94 : c));
    }

    return out.getMemoryBlock();
}

juce::MemoryBlock scriptBytes (const juce::String& text) { return { text.toRawUTF8(), text.getNumBytesAsUTF8() }; }
}

TEST (UninstallScript, FileTakesTheInterpretersCodePageOrUtf8WithoutBomInWindowsLineEndsAndReplacesAnEarlierOne)
{
    const auto oUmlaut = juce::String::fromUTF8 ("Q\xc3\xb6rvex");
    const auto japanese = juce::String::fromUTF8 ("\xe6\x97\xa5\xe6\x9c\xac");
    auto crlf = [] (const juce::String& name, ScriptCodePage codePage) {
        return makeUninstallScriptText (contentsWith ({ "C:\\A\\" + name + ".vst3" }, {}, name), codePage).replace ("\n", "\r\n");
    };

    struct Case
    {
        const char* what;
        bool standIn;
        juce::String name;
        juce::MemoryBlock expected;
        const char* nameLine;
    };
    const Case cases[] = {
        // The Linux stand-in's interpreter reads UTF-8: no switch needed.
        { "stand-in, UTF-8", true, oUmlaut, scriptBytes (crlf (oUmlaut, ScriptCodePage::interpreters)),
          "echo Uninstalling Q\xc3\xb6rvex...\r\n" },
        { "every character in the code page", false, oUmlaut, *asciiAndOUmlaut (crlf (oUmlaut, ScriptCodePage::interpreters)),
          "    echo Could not remove \"C:\\A\\Q\x94rvex.vst3\"\r\n" },
        { "a name beyond the code page", false, japanese, scriptBytes (crlf (japanese, ScriptCodePage::utf8)),
          "    echo Could not remove \"C:\\A\\\xe6\x97\xa5\xe6\x9c\xac.vst3\"\r\n" },
    };

    for (auto& c : cases)
    {
        Testing::PlatformWithFaults platform;

        if (! c.standIn)
            platform.batchFileCodePage = asciiAndOUmlaut;

        Platform::ScopedOverride inPlace (platform);
        juce::TemporaryFile folder;
        auto bat = folder.getFile().getChildFile ("Product").getChildFile ("Uninstall " + c.name + ".bat");
        ASSERT_TRUE (bat.create().wasOk());
        ASSERT_TRUE (bat.replaceWithText ("shipped in the payload"));

        EXPECT_TRUE (writeUninstallScriptFile (bat, contentsWith ({ "C:\\A\\" + c.name + ".vst3" }, {}, c.name)));

        juce::MemoryBlock bytes;
        ASSERT_TRUE (bat.loadFileAsData (bytes));
        EXPECT_EQ (bytes, c.expected) << c.what;
        EXPECT_NE ((unsigned char) bytes[0], 0xef) << c.what;
        // The bytes are in the code page, not UTF-8: compared as bytes.
        const std::string text (static_cast<const char*> (bytes.getData()), bytes.getSize()), end ("exit /b 1\r\n");
        EXPECT_TRUE (text.size() >= end.size() && text.compare (text.size() - end.size(), end.size(), end) == 0) << c.what;
        EXPECT_NE (std::search ((const char*) bytes.begin(), (const char*) bytes.end(), c.nameLine, c.nameLine + strlen (c.nameLine)),
                   (const char*) bytes.end())
            << c.what;
        folder.getFile().deleteRecursively();
    }
}

namespace
{
// How the command interpreter reads a line, reduced to what acts: the operators outside
// quotes (a caret escapes the next character), and the "%" and, with delayed expansion,
// "!" that expand. Two lines with the same reading run the same commands.
juce::String actingCharacters (const juce::String& line, bool delayedExpansion)
{
    juce::String acting;
    bool inQuotes = false;
    auto text = line.replace ("%%", "");

    for (int i = 0; i < text.length(); ++i)
    {
        auto c = text[i];

        if (c == '%' || (delayedExpansion && c == '!' && (i == 0 || text[i - 1] != '^')))
            acting << juce::String::charToString (c);
        else if (c == '"')
            inQuotes = ! inQuotes, acting << "\"";
        else if (! inQuotes && c == '^')
            ++i;
        else if (! inQuotes && juce::String ("&|<>()").containsChar (c))
            acting << juce::String::charToString (c);
    }

    return acting;
}

juce::StringArray scriptLinesFor (const juce::String& name)
{
    auto contents = contentsWith ({ "C:\\Zov\\" + name + "\\Q.vst3", "C:\\Zov\\" + name + ".exe" }, { "C:\\Zov\\" + name }, name);
    contents.registryKey = "SOFTWARE\\{" + name + "}";
    contents.scriptPath = "C:\\Zov\\" + name + "\\Uninstall.bat";
    contents.recordPath = "C:\\Zov\\" + name + "\\Uninstall - installed files.txt";
    return juce::StringArray::fromLines (makeUninstallScriptText (contents));
}
}

TEST (UninstallScript, NoNameAddsACommandOrReachesMoreThanOneFile)
{
    // Names that would break out of the script's quotes, start a line of their own, expand a
    // variable or widen a deletion to every file of a folder, spliced everywhere a name can go.
    const juce::String nastyNames[] = {
        "a\" & calc & \"b", "x\r\ncalc", "x\ncalc", "x\rcalc", "x%PATH%y", "x!PATH!y", "x^y", "a)b(c",
        "x|calc", "x<y>z", "*", "?", "x:stream", "it's", "tab\tname", "100% & (x64)", juce::String::fromUTF8 ("J\xc3\xb6rg")
    };
    const auto clean = scriptLinesFor ("plain");

    for (auto& name : nastyNames)
    {
        auto lines = scriptLinesFor (name);
        ASSERT_EQ (lines.size(), clean.size()) << name;
        bool delayed = false;

        for (int i = 0; i < lines.size(); ++i)
        {
            delayed = delayed || lines[i] == "setlocal EnableDelayedExpansion";
            EXPECT_EQ (actingCharacters (lines[i], delayed), actingCharacters (clean[i], delayed)) << name << " | " << lines[i];
            delayed = delayed && lines[i] != "endlocal";

            // del, rmdir, for and taskkill take wildcards: none may come from a name ("\*" asks
            // whether a folder is there).
            if (lines[i].contains (" del ") || lines[i].contains ("rmdir ") || lines[i].startsWith ("for %%f") || lines[i].startsWith (taskkillExe))
                EXPECT_FALSE (lines[i].replace ("\\*\"", "\"").fromFirstOccurrenceOf ("\"", false, false).upToLastOccurrenceOf ("\"", false, false).containsAnyOf ("*?<>")) << name << " | " << lines[i];
        }
    }

    // A name that is a plain Windows name reaches its commands unchanged but for the escapes.
    auto lines = scriptLinesFor ("100% & (x64)");
    EXPECT_TRUE (lines.contains ("    echo Could not remove \"C:\\Zov\\100%% & (x64)\\Q.vst3\""));
    EXPECT_TRUE (lines.contains (taskkillExe + " /im \"100%% & (x64).exe\" /f 2>nul"));
    EXPECT_TRUE (lines.contains ("echo Uninstalling 100%% ^& ^(x64^)..."));
    EXPECT_TRUE (scriptLinesFor ("a\" & calc & \"b").contains ("    echo Could not remove \"C:\\Zov\\a| & calc & |b\\Q.vst3\""));
}

// A cut-short installation (its journal beside the record, or named in the entry) is the
// installer's to finish: the script removes nothing and ends with 1, keeping the entry.
TEST (UninstallScript, AnInterruptedInstallationStopsItBeforeAnythingIsRemoved)
{
    auto contents = contentsWith ({ "C:\\A\\X.vst3" }, { "C:\\A" });
    contents.journalPath = productFolder + "\\Uninstall Quorvex Light - journal.txt";
    auto lines = juce::StringArray::fromLines (makeUninstallScriptText (contents));

    auto query = lineOf (lines, regExe + " query \"HKLM\\" + key + "\" /v ZovInstallationJournal >nul 2>&1");
    ASSERT_GT (query, lineOf (lines, ":Elevated"));
    EXPECT_EQ (lines[query + 1], "if not errorlevel 1 goto :Interrupted");
    EXPECT_EQ (lines[query + 2], "if exist \"" + contents.journalPath + "\" goto :Interrupted");
    EXPECT_LT (query, lineOf (lines, "echo Deleting files..."));
    EXPECT_LT (query, lineOf (lines, "for %%f in (\"C:\\A\") do set \"attributes=%%~af---------\""));

    auto interrupted = lineOf (lines, ":Interrupted");
    ASSERT_GT (interrupted, lineOf (lines, regExe + " delete \"HKLM\\" + key + "\" /f >nul 2>&1"));
    EXPECT_EQ (lines[interrupted + 1], "echo An interrupted installation of Quorvex Light must be completed first: run the installer again.");
    EXPECT_EQ (lines[interrupted + 3], "exit /b 1");
}

// A file whose size the record knows goes only while it still has that size; one changed since is
// kept and named, and fails nothing. Without a size (a record of an earlier release), or beyond
// the length the interpreter's "for" reads a size at, it goes as before.
TEST (UninstallScript, AFileGoesOnlyWhileItHasTheSizeItWasWrittenWith)
{
    juce::String deep ("C:\\Deep");

    while (deep.length() < 260)
        deep << "\\Folder";

    auto contents = contentsWith ({ "C:\\A\\Sized.vst3", "C:\\A\\Unsized.vst3", deep + "\\Sized.vst3" }, {});
    contents.fileSizes = { 1234, -1, 99 };
    auto lines = juce::StringArray::fromLines (makeUninstallScriptText (contents));
    const juce::String sized ("\"C:\\A\\Sized.vst3\"");

    auto measured = lineOf (lines, "if exist " + sized + " if not exist \"C:\\A\\Sized.vst3\\*\" for %%f in (" + sized
                                       + ") do set \"size=%%~zf\"");
    ASSERT_GT (measured, 0);
    EXPECT_EQ (lines[measured - 1], "set \"size=\"");
    EXPECT_EQ (lines[measured + 1], "if defined size if not \"%size%\"==\"1234\" echo Kept " + sized + ": it changed since the installer wrote it.");
    EXPECT_EQ (lines[measured + 2], "if \"%size%\"==\"1234\" del /f /q /a " + sized + " >nul 2>&1");
    EXPECT_EQ (lines[measured + 3], "if \"%size%\"==\"1234\" if exist " + sized + " if not exist \"C:\\A\\Sized.vst3\\*\" (");

    EXPECT_TRUE (lines.contains ("if exist \"C:\\A\\Unsized.vst3\" if not exist \"C:\\A\\Unsized.vst3\\*\" del /f /q /a \"C:\\A\\Unsized.vst3\" >nul 2>&1"));
    EXPECT_EQ (lines.joinIntoString ("\n").indexOf ("==\"99\""), -1) << "no size read beyond the plain limit";

    for (auto& line : lines)
        EXPECT_FALSE (line.contains ("Unsized.vst3") && line.contains ("%size%")) << line;
}

// A program named bare is looked for in the current folder and along PATH first: every one the
// script starts is named by its full path in the Windows folder.
TEST (UninstallScript, EveryProgramItStartsIsNamedByItsFullPath)
{
    for (bool forCurrentUser : { false, true })
    {
        auto contents = contentsWith ({ "C:\\A\\Tool.exe", "C:\\A\\X.vst3" }, { "C:\\A" });
        contents.forCurrentUser = forCurrentUser;
        contents.journalPath = "C:\\A\\journal.txt";
        auto lines = juce::StringArray::fromLines (makeUninstallScriptText (contents));

        // The system folder as found at install time: %SystemRoot% can be set in the user's own environment.
        EXPECT_FALSE (lines.joinIntoString ("\n").containsIgnoreCase ("%SystemRoot%"));
        EXPECT_FALSE (lines.joinIntoString ("\n").containsIgnoreCase ("%windir%"));

        for (auto& line : lines)
            for (auto* program : { "reg", "taskkill", "wmic", "powershell", "net", "timeout", "cmd" })
                EXPECT_FALSE (line.trim().startsWithIgnoreCase (juce::String (program) + " ") || line.containsIgnoreCase ("('" + juce::String (program))
                              || line.containsIgnoreCase (" " + juce::String (program) + ".exe"))
                    << line;

        EXPECT_TRUE (lines.contains (regExe + " query \"HKLM\\" + key + "\" /v ZovInstallationJournal >nul 2>&1") != forCurrentUser);
        EXPECT_TRUE (lines.contains (taskkillExe + " /im \"Tool.exe\" /f 2>nul"));
        EXPECT_TRUE (lines.contains ("    \"C:\\Windows\\System32\\timeout.exe\" /t 1 >nul"));
        EXPECT_EQ (lines.contains ("\"C:\\Windows\\System32\\net.exe\" session >nul 2>&1"), ! forCurrentUser);
    }
}
