#include <gtest/gtest.h>

#include "engine/UninstallScript.h"
#include "engine/UninstallRegistryEntry.h"
#include "EngineTestSupport.h"

using namespace ZovAudio;

namespace
{
    const char* head =
        "@echo off\n"
        "cd /d \"%~dp0\"\n"
        "cls\n"
        "echo Uninstalling Quorvex Light...\n"
        "echo Please wait...\n"
        "\n"
        ":: The quiet form (\"--headless\") neither pauses nor prompts, also once elevated\n"
        "set \"quiet=\"\n"
        "if /i \"%~1\"==\"--headless\" set \"quiet=1\"\n"
        "if /i \"%~2\"==\"--headless\" set \"quiet=1\"\n"
        "set \"elevatedArguments='elevated'\"\n"
        "if defined quiet set \"elevatedArguments='elevated','--headless'\"\n"
        "\n"
        ":: Check if the script has been passed the \"elevated\" argument\n"
        "if \"%~1\"==\"elevated\" goto :Elevated\n"
        "\n"
        ":: Check for admin privileges\n"
        "net session >nul 2>&1\n"
        "if %errorLevel% == 0 (\n"
        "    echo Already running as administrator\n"
        "    goto :Elevated\n"
        ") else (\n"
        "    echo Not running as administrator. Trying to elevate...\n"
        "    powershell -Command \"Start-Process -FilePath '%~f0' -ArgumentList %elevatedArguments% -Verb RunAs\"\n"
        "    exit /b\n"
        ")\n"
        "\n"
        ":: Elevated tasks\n"
        ":Elevated\n"
        "echo Deleting files...\n";

    const char* exeBlockForYexe =
        "echo Checking for running process Y.exe...\n"
        "taskkill /im \"Y.exe\" /f 2>nul\n"
        "setlocal EnableDelayedExpansion\n"
        "set counter=0\n"
        ":retry\n"
        "for /f \"tokens=2 delims==\" %%i in ('wmic process where \"name='Y.exe'\" get ProcessId /value') do set pid=%%i\n"
        "if defined pid (\n"
        "    timeout /t 1 >nul\n"
        "    set /a counter+=1\n"
        "    if !counter! lss 30 (\n"
        "        goto retry\n"
        "    ) else (\n"
        "        echo Process termination timed out.\n"
        "    )\n"
        "    set pid=\n"
        "    set counter=0\n"
        ") else (\n"
        "    echo Process Y.exe not running.\n"
        ")\n"
        "endlocal\n";

    juce::String tail (const juce::String& key, const juce::String& folder)
    {
        return "echo Removing registry entry...\n"
               "reg delete \"HKLM\\" + key + "\" /f\n"
               "echo Deleting uninstaller directory...\n"
               "rmdir /s /q \"" + folder + "\"\n"
               "echo Uninstallation finished.\n"
               "if not defined quiet pause\n";
    }

    const juce::String key = uninstallRegistryKeyFor ("<appUuid>");
    const juce::String folder = "C:\\Program Files\\Zov Audio\\Quorvex Light";
}

TEST (UninstallScript, TextFollowsTheLineTableWithAnExeBlockOnlyForPrograms)
{
    struct Case { juce::StringArray files; juce::String middle; };
    const Case cases[] = {
        { { "C:\\A\\X.vst3", "C:\\B\\Y.exe" },
          juce::String ("echo Deleting file X.vst3...\ndel /f /q \"C:\\A\\X.vst3\"\n")
              + exeBlockForYexe + "echo Deleting file Y.exe...\ndel /f /q \"C:\\B\\Y.exe\"\n" },
        // Forward slashes: the echo line shows the path as written, the del line with backslashes.
        { { "C:/A/X.vst3" }, "echo Deleting file C:/A/X.vst3...\ndel /f /q \"C:\\A\\X.vst3\"\n" },
        // No main application found: its two lines stay, empty.
        { { "", "C:\\B\\Z.dll" }, "echo Deleting file ...\ndel /f /q \"\"\necho Deleting file Z.dll...\ndel /f /q \"C:\\B\\Z.dll\"\n" },
        // Letter case of the extension does not matter for the block.
        { { "C:\\B\\Y.EXE" }, juce::String (exeBlockForYexe).replace ("Y.exe", "Y.EXE")
                                  + "echo Deleting file Y.EXE...\ndel /f /q \"C:\\B\\Y.EXE\"\n" },
    };

    for (auto& c : cases)
        EXPECT_EQ (makeUninstallScriptText ("Quorvex Light", c.files, key, folder),
                   juce::String (head) + c.middle + tail (key, folder))
            << c.files.joinIntoString (" | ");
}

TEST (UninstallScript, SplicedTextReachesTheCommandsUnchanged)
{
    // "%" would start a variable, "&" and ")" would end a command or a block: all are escaped.
    auto text = makeUninstallScriptText ("Q&A (Beta) 100%", { "C:\\50% Off\\Tool (x64).exe" },
                                         "SOFTWARE\\{a%b}", "C:\\50% Off");

    EXPECT_TRUE (text.contains ("echo Uninstalling Q^&A ^(Beta^) 100%%...\n"));
    EXPECT_TRUE (text.contains ("del /f /q \"C:\\50%% Off\\Tool (x64).exe\"\n"));
    EXPECT_TRUE (text.contains ("echo Deleting file Tool ^(x64^).exe...\n"));
    EXPECT_TRUE (text.contains ("taskkill /im \"Tool (x64).exe\" /f 2>nul\n"));
    EXPECT_TRUE (text.contains ("    echo Process Tool ^(x64^).exe not running.\n"));
    EXPECT_TRUE (text.contains ("reg delete \"HKLM\\SOFTWARE\\{a%%b}\" /f\n"));
    EXPECT_TRUE (text.contains ("rmdir /s /q \"C:\\50%% Off\"\n"));

    // Inside the delayed-expansion block "!" is escaped; in a WQL literal "'" too.
    auto bang = makeUninstallScriptText ("Q", { "C:\\B\\Hey!'s.exe" }, "K", "C:\\B");
    EXPECT_TRUE (bang.contains ("where \"name='Hey^!\\'s.exe'\" get"));
    EXPECT_TRUE (bang.contains ("    echo Process Hey^^!'s.exe not running.\n"));
    EXPECT_TRUE (bang.contains ("echo Checking for running process Hey!'s.exe...\n"));
}

TEST (UninstallScript, Utf8TextSwitchesTheInterpreterToUtf8OnItsSecondLine)
{
    auto text = makeUninstallScriptText ("Quorvex Light", { "C:\\A\\X.vst3" }, key, folder, ScriptCodePage::utf8);
    EXPECT_EQ (text, makeUninstallScriptText ("Quorvex Light", { "C:\\A\\X.vst3" }, key, folder)
                         .replace ("@echo off\n", "@echo off\nchcp 65001 >nul 2>&1\n"));
    EXPECT_FALSE (makeUninstallScriptText ("Quorvex Light", { "C:\\A\\X.vst3" }, key, folder).contains ("chcp"));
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

    juce::MemoryBlock scriptBytes (const juce::String& text)   { return { text.toRawUTF8(), text.getNumBytesAsUTF8() }; }
}

TEST (UninstallScript, FileTakesTheInterpretersCodePageOrUtf8WithoutBomInWindowsLineEndsAndReplacesAnEarlierOne)
{
    const auto oUmlaut = juce::String::fromUTF8 ("Q\xc3\xb6rvex");
    const auto japanese = juce::String::fromUTF8 ("\xe6\x97\xa5\xe6\x9c\xac");
    auto crlf = [] (const juce::String& name, ScriptCodePage codePage)
    {
        return makeUninstallScriptText (name, { "C:\\A\\" + name + ".vst3" }, key, "C:\\Product", codePage).replace ("\n", "\r\n");
    };

    struct Case { const char* what; bool standIn; juce::String name; juce::MemoryBlock expected; const char* nameLine; };
    const Case cases[] = {
        // The Linux stand-in's interpreter reads UTF-8: no switch needed.
        { "stand-in, UTF-8", true, oUmlaut, scriptBytes (crlf (oUmlaut, ScriptCodePage::interpreters)),
          "echo Uninstalling Q\xc3\xb6rvex...\r\n" },
        { "every character in the code page", false, oUmlaut, *asciiAndOUmlaut (crlf (oUmlaut, ScriptCodePage::interpreters)),
          "del /f /q \"C:\\A\\Q\x94rvex.vst3\"\r\n" },
        { "a name beyond the code page", false, japanese, scriptBytes (crlf (japanese, ScriptCodePage::utf8)),
          "del /f /q \"C:\\A\\\xe6\x97\xa5\xe6\x9c\xac.vst3\"\r\n" },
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

        writeUninstallScriptFile (bat, "C:\\Product", c.name, { "C:\\A\\" + c.name + ".vst3" }, key);

        juce::MemoryBlock bytes;
        ASSERT_TRUE (bat.loadFileAsData (bytes));
        EXPECT_EQ (bytes, c.expected) << c.what;
        EXPECT_NE ((unsigned char) bytes[0], 0xef) << c.what;
        EXPECT_TRUE (bytes.toString().endsWith ("if not defined quiet pause\r\n")) << c.what;
        EXPECT_NE (std::search ((const char*) bytes.begin(), (const char*) bytes.end(), c.nameLine, c.nameLine + strlen (c.nameLine)),
                   (const char*) bytes.end()) << c.what;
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
        return juce::StringArray::fromLines (makeUninstallScriptText (name, { "C:\\Zov\\" + name + "\\Q.vst3", "C:\\Zov\\" + name + ".exe" },
                                                                      "SOFTWARE\\{" + name + "}", "C:\\Zov\\" + name));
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

            // del, rmdir and taskkill take wildcards: none may come from a name.
            if (lines[i].startsWith ("del ") || lines[i].startsWith ("rmdir ") || lines[i].startsWith ("taskkill "))
                EXPECT_FALSE (lines[i].fromFirstOccurrenceOf ("\"", false, false).upToLastOccurrenceOf ("\"", false, false)
                                  .containsAnyOf ("*?<>")) << name << " | " << lines[i];
        }
    }

    // A name that is a plain Windows name reaches its commands unchanged but for the escapes.
    auto lines = scriptLinesFor ("100% & (x64)");
    EXPECT_TRUE (lines.contains ("del /f /q \"C:\\Zov\\100%% & (x64)\\Q.vst3\""));
    EXPECT_TRUE (lines.contains ("taskkill /im \"100%% & (x64).exe\" /f 2>nul"));
    EXPECT_TRUE (lines.contains ("echo Uninstalling 100%% ^& ^(x64^)..."));
    EXPECT_TRUE (scriptLinesFor ("a\" & calc & \"b").contains ("rmdir /s /q \"C:\\Zov\\a| & calc & |b\""));
}
