/*
 * Takes the command line of an unattended run from its raw text to its effects. A line is split
 * into arguments, parsed into options, judged against a fixed set of objects, and then answered,
 * refused or applied to a manifest. The parse is not given the objects, so an unknown name or a
 * folder that cannot be chosen comes to light in the second check. The later tests follow the
 * options into the run's manifest copy, its log file and the rule for the uninstaller's folder.
 * Tests that touch files make their own temporary folder or drive root and share nothing but the
 * constant objects.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/UnattendedInstall.h"
#include "engine/InstallPlan.h"
#include "EngineTestSupport.h"
#include "ScopedTempFolder.h"

using namespace ZovAudio;

namespace
{
// The path and the default folder are derived from the name, so expected texts can be worked out
// by hand: "Plug.clap" gets the path Plug.clap.bin and the folder C:/Program Files/Plug.clap.
// Several tests spell these folders out, so a change to the rule here has to be carried into them.
ManifestObject object (const char* name, bool visible, bool optional, bool ownFolder, bool selected = true)
{
    ManifestObject o;
    o.objectName = name;
    o.objectPath = juce::String (name) + ".bin";
    o.visible = visible;
    o.installationOptional = optional;
    o.allowUserPath = ownFolder;
    o.defaultSelection = selected;
    o.defaultInstallPath = "C:/Program Files/" + juce::String (name);
    return o;
}

// The objects differ in what a user may decide: Plug.vst3 is required but its folder can be
// chosen, Plug.aaxplugin and Plug.clap are optional with a fixed folder, Plug.clap is also off by
// default, and Helper is optional but hidden. The order counts too, because the list text and the
// installed names are compared in it.
const juce::Array<ManifestObject> objects {
    object ("Plug.vst3", true, false, true),
    object ("Plug.aaxplugin", true, true, false),
    object ("Plug.clap", true, true, false, false),
    object ("Helper", false, true, false),
};

// Each case is written as one command line, split as the system splits it for the program
// (blanks separate arguments, double quotes group, a backslash escapes only a quote).
juce::StringArray splitCommandLine (const juce::String& commandLine)
{
    juce::StringArray arguments;
    juce::String current;
    // inArgument is kept apart from the text gathered so far, because an argument can be empty and
    // still exist: a lone pair of quotes is one empty argument, while blanks alone are none.
    bool inQuotes = false, inArgument = false;
    // Backslashes are held back as a count, since their meaning depends on the character that
    // follows the run of them.
    int backslashes = 0;

    for (auto c : commandLine)
    {
        if (c == '\\')
        {
            ++backslashes;
            inArgument = true;
            continue;
        }

        if (c == '"')
        {
            // Before a quote, two backslashes stand for one, and an odd one left over makes the
            // quote literal. Three backslashes and a quote give one backslash and a quote
            // character; two and a quote give one backslash and open or close the quoting.
            current << juce::String::repeatedString ("\\", backslashes / 2);

            // In "C:\My VST3\" the single backslash before the closing quote gives 1 / 2 = 0
            // backslashes and keeps the quote as text. inQuotes stays true, so the blank after it
            // no longer separates and the next argument is joined on. One of the bad argument
            // cases depends on this.
            if (backslashes % 2 == 1)
                current << '"';
            else
                inQuotes = ! inQuotes;

            backslashes = 0;
            inArgument = true;
            continue;
        }

        // The run of backslashes was not followed by a quote, so it is written out in full. This
        // has to come before the blank is handled, or a folder ending in a backslash would lose it
        // to the next argument.
        current << juce::String::repeatedString ("\\", backslashes);
        backslashes = 0;

        if ((c == ' ' || c == '\t') && ! inQuotes)
        {
            // Without this test, two blanks in a row, or a blank at the start of the line, would
            // add an empty argument.
            if (inArgument)
                arguments.add (current);

            current.clear();
            inArgument = false;
            continue;
        }

        current << juce::String::charToString (c);
        inArgument = true;
    }

    // Backslashes that end the line have no following character to release them in the loop.
    current << juce::String::repeatedString ("\\", backslashes);

    // inQuotes is not looked at: a quote left open runs to the end of the line and its argument
    // still counts. An empty line leaves inArgument false and gives no arguments.
    if (inArgument)
        arguments.add (current);

    return arguments;
}

// Gives the result of the parse alone. Names of objects are not checked here, so a test that cares
// about them has to call checkAgainstObjects or answerOrRefuse as well.
CommandLineOptions parseCommandLine (const juce::String& commandLine)
{
    return parseArguments (splitCommandLine (commandLine));
}
}

TEST (CommandLine, ReadsTheOptionsOfAnUnattendedInstall)
{
    // Covers the conversions as well as the flags: the blank after the comma is trimmed from the
    // second component, and the chosen folder comes back with forward slashes, D:\My Plugins as
    // D:/My Plugins.
    auto options = parseCommandLine ("--headless \"--components=Plug.aaxplugin, Plug.clap\" "
                                     "\"--dir:Plug.vst3=D:\\My Plugins\" --log=install.log --allow-downgrade --replace-in-use");
    EXPECT_EQ (options.error, "");
    EXPECT_TRUE (options.allowDowngrade);
    EXPECT_TRUE (options.replaceInUse);
    EXPECT_TRUE (options.headless);
    EXPECT_TRUE (options.hasComponents);
    EXPECT_EQ (options.components, juce::StringArray ({ "Plug.aaxplugin", "Plug.clap" }));
    EXPECT_EQ (options.folders["Plug.vst3"], "D:/My Plugins");
    EXPECT_EQ (options.logFile, "install.log");
    EXPECT_FALSE (options.help || options.list);
    EXPECT_EQ (checkAgainstObjects (options, objects), "");

    auto extract = parseCommandLine ("\"--extract=D:\\My Copies\" --components=Plug.clap");
    EXPECT_EQ (extract.error, "");
    EXPECT_EQ (extract.extractFolder, "D:/My Copies");
    EXPECT_FALSE (extract.headless);
    EXPECT_EQ (extract.components, juce::StringArray ({ "Plug.clap" }));
    // -1 is the answer for a run that goes on. An extraction gets it although headless is false,
    // so a caller cannot tell the kind of run from this value.
    EXPECT_EQ (UnattendedInstall::answerOrRefuse (extract, objects, "setup.exe"), -1);

    // An empty list is a choice of its own, "no optional objects", and differs from leaving the
    // option out. Since components is empty in both cases, hasComponents is what tells them apart.
    auto none = parseCommandLine ("--headless --components=");
    EXPECT_TRUE (none.hasComponents);
    EXPECT_TRUE (none.components.isEmpty());

    const juce::String token ("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff");
    // The token is passed as a ready argument, without the splitter, and has to come back
    // unchanged. It does not turn on headless.
    auto handOver = parseArguments ({ "--handover=" + token });
    EXPECT_EQ (handOver.error, "");
    EXPECT_EQ (handOver.handOverToken, token);
    EXPECT_FALSE (handOver.headless);

    // A start without arguments is valid and is not an unattended run.
    EXPECT_FALSE (parseArguments ({}).headless);
    EXPECT_FALSE (parseCommandLine ("--headless").allowDowngrade);
    EXPECT_EQ (parseArguments ({}).error, "");
    EXPECT_TRUE (parseCommandLine ("--help").help);
    EXPECT_TRUE (parseCommandLine ("--headless --list").list);
}

TEST (CommandLine, BadArgumentsAreExplained)
{
    struct Case
    {
        const char* line;
        const char* problem;
    };
    // The order of the checks shows in rows with more than one problem. "--headless --frobnicate
    // --help" reports the unknown option and not the misplaced help, and "--list --dir:Plug.vst3"
    // reports the malformed folder before the rule that --list comes alone. The texts are compared
    // whole, so a reworded message has to be changed here too.
    const Case cases[] = {
        { "--headless --frobnicate", "unknown option \"--frobnicate\"" },
        { "--headless extra", "unknown option \"extra\"" },
        { "--headless --components", "--components needs a value: --components=..." },
        { "--headless --log=", "--log= needs a file name" },
        { "--headless --components=A --components=B", "--components is given more than once" },
        { "--headless --dir:Plug.vst3", "\"--dir:Plug.vst3\" needs the form --dir:NAME=FOLDER" },
        { "--headless --dir:=D:\\x", "\"--dir:=D:\\x\" names no object" },
        { "--headless --dir:Plug.vst3=plugins",
          "the folder for \"Plug.vst3\" cannot be used: the install folder \"plugins\" is not a full local path (a drive letter, a colon, a slash)" },
        { "--headless \"--dir:Plug.vst3=D:\\VST3|x\"",
          "the folder for \"Plug.vst3\" cannot be used: the install folder \"D:\\VST3|x\" holds a character that Windows does not allow in names" },
        { "--headless --dir:Plug.vst3=D:\\a --dir:Plug.vst3=D:\\b", "a folder for \"Plug.vst3\" is given more than once" },
        { "--headless --dir:Plug.vst3=D:\\a --dir:Plug.vst3=D:\\a", "a folder for \"Plug.vst3\" is given more than once" },

        // A switch is an argument equal to it, never one that merely contains it.
        { "--headless-run", "unknown option \"--headless-run\"" },
        { "--headless C:\\Apps--headless\\x", "unknown option \"C:\\Apps--headless\\x\"" },
        { "--log=my--headless.log", "--components=, --dir:, --log=, --scope=, --allow-downgrade and --replace-in-use choose what an unattended install does: add --headless" },
        { "--headless --headless", "--headless is given more than once" },
        { "--headless --log=a.log --log=b.log", "--log is given more than once" },
        { "--headless --list --list", "--list is given more than once" },
        { "--allow-downgrade", "--components=, --dir:, --log=, --scope=, --allow-downgrade and --replace-in-use choose what an unattended install does: add --headless" },
        { "--headless --allow-downgrade --allow-downgrade", "--allow-downgrade is given more than once" },
        { "--replace-in-use", "--components=, --dir:, --log=, --scope=, --allow-downgrade and --replace-in-use choose what an unattended install does: add --headless" },
        { "--scope=user", "--components=, --dir:, --log=, --scope=, --allow-downgrade and --replace-in-use choose what an unattended install does: add --headless" },
        { "--headless --scope=everyone", "\"--scope=everyone\" names no scope: --scope=machine installs for everyone on this computer, --scope=user for the current user alone" },
        { "--headless --scope=user --scope=user", "--scope is given more than once" },
        { "--headless --scope=user", "--scope=user is not offered: this installer installs only for everyone on this computer" },

        // An answer is all a run does: --list and --help take no other option.
        { "--list --components=Plug.clap", "--list comes alone, without other options" },
        { "--headless --list", "--list comes alone, without other options" },
        { "--list --headless", "--list comes alone, without other options" },
        { "--list --allow-downgrade", "--list comes alone, without other options" },
        { "--help \"--dir:Plug.vst3=C:\\a\"", "--help comes alone, without other options" },
        { "--help --headless", "--help comes alone, without other options" },
        { "-h --log=x.log", "--help comes alone, without other options" },
        { "/? --replace-in-use", "--help comes alone, without other options" },
        { "--list --help", "--help comes alone, without other options" },
        { "--help --help", "--help is given more than once" },
        { "-h /?", "--help is given more than once" },
        { "--headless --frobnicate --help", "unknown option \"--frobnicate\"" },
        { "--list --dir:Plug.vst3", "\"--dir:Plug.vst3\" needs the form --dir:NAME=FOLDER" },

        // The backslash before a closing quote keeps the quote, and the next argument joins.
        { "--headless \"--dir:Plug.vst3=C:\\My VST3\\\" --log=x.log",
          "\"--dir:Plug.vst3=C:\\My VST3\" --log=x.log\" holds a quote: probably a folder ended in a backslash right "
          "before the closing quote, which makes Windows keep the quote and join the next argument to this one; write "
          "the folder without its last backslash: \"--dir:Plug.vst3=C:\\My VST3\"" },

        // An extract-only copy installs nothing: only the choice of objects goes with it.
        { "--extract=D:\\Copies --headless", "--extract= writes a copy of the files without installing: it goes without --headless" },
        { "--headless --extract=D:\\Copies --components=Plug.clap", "--extract= writes a copy of the files without installing: it goes without --headless" },
        { "--extract=D:\\Copies --log=x.log", "--extract= takes only --components= beside it" },
        { "--extract=D:\\Copies \"--dir:Plug.vst3=D:\\a\"", "--extract= takes only --components= beside it" },
        { "--extract=D:\\Copies --allow-downgrade", "--extract= takes only --components= beside it" },
        { "--extract=D:\\a --extract=D:\\b", "--extract is given more than once" },
        { "--extract=", "--extract= needs a folder" },
        { "--extract", "--extract needs a value: --extract=..." },
        { "--extract=Copies", "the folder for --extract cannot be used: the install folder \"Copies\" is not a full local path (a drive letter, a colon, a slash)" },
        { "--extract=D:\\Copies\\NUL", "the folder for --extract cannot be used: the install folder \"D:\\Copies\\NUL\" holds the name \"NUL\", which Windows keeps for a device" },
        { "--list --extract=D:\\Copies", "--list comes alone, without other options" },
        { "--extract=D:\\Copies --components=Plug.vst4", "unknown object \"Plug.vst4\" in --components (--list shows the objects)" },

        // The hand-over token comes from the installer's own relaunch, alone.
        { "--handover=", "--handover= needs the token" },
        { "--headless --handover=00ff", "the hand-over token comes alone, from the installer's own relaunch" },
        { "--handover=00ff --handover=00ff", "the hand-over token is given more than once" },
        { "--headless --components=Plug.vst4", "unknown object \"Plug.vst4\" in --components (--list shows the objects)" },
        { "--headless --dir:Nope=D:\\x", "unknown object \"Nope\" in --dir (--list shows the objects)" },
        { "--headless --dir:Plug.aaxplugin=D:\\x", "the folder of \"Plug.aaxplugin\" cannot be chosen: it always goes to C:/Program Files/Plug.aaxplugin" },
    };

    for (auto& c : cases)
    {
        auto options = parseCommandLine (c.line);
        // The parse error takes precedence, and the objects are consulted when there is none.
        // "--headless --components=Plug.vst4" parses well and gets its message from the second
        // check.
        auto problem = options.error.isNotEmpty() ? options.error : checkAgainstObjects (options, objects);
        EXPECT_EQ (problem, c.problem) << c.line;
        // answerOrRefuse gets the same options and objects and has to come to a refusal by itself,
        // whichever of the two checks found the problem.
        EXPECT_EQ (UnattendedInstall::answerOrRefuse (options, objects, "setup.exe"), UnattendedInstall::badArguments) << c.line;
    }
}

TEST (CommandLine, AnswersEndTheRunAndInstallsGoOn)
{
    struct Case
    {
        const char* line;
        int code;
    };
    // The three outcomes are 0 for a question that was answered, badArguments for a refusal and -1
    // for a run that goes on. "--headless --list" is a refusal and not an answer, because --list
    // allows no option beside it. The empty line goes on as well.
    const Case cases[] = {
        { "--help", 0 },
        { "-h", 0 },
        { "/?", 0 },
        { "--headless --frobnicate --help", UnattendedInstall::badArguments },
        { "--list", 0 },
        { "--headless --list", UnattendedInstall::badArguments },
        { "--headless", -1 },
        { "--headless --components=Plug.aaxplugin --log=x.log", -1 },
        { "", -1 },
        { "--handover=00112233", -1 },
    };

    for (auto& c : cases)
        EXPECT_EQ (UnattendedInstall::answerOrRefuse (parseCommandLine (c.line), objects, "setup.exe"), c.code) << c.line;
}

TEST (CommandLine, ListShowsEachObjectWithItsChoices)
{
    // The text is a table with tabs between the columns and a line feed after the last row. Helper
    // is listed although it is hidden, and Plug.clap is the one row with "no" under "selected by
    // default". The last column is "yes" throughout for x64; the objects here set no architecture
    // of their own.
    EXPECT_EQ (objectListText (objects, "x64"),
               "name\toptional\tselected by default\tdefault folder\tfolder can be chosen\tfor this machine\n"
               "Plug.vst3\tno\tyes\tC:/Program Files/Plug.vst3\tyes\tyes\n"
               "Plug.aaxplugin\tyes\tyes\tC:/Program Files/Plug.aaxplugin\tno\tyes\n"
               "Plug.clap\tyes\tno\tC:/Program Files/Plug.clap\tno\tyes\n"
               "Helper\tno\tyes\tC:/Program Files/Helper\tno\tyes\n");
}

TEST (CommandLine, ChoicesChangeOnlyTheRunsManifestCopy)
{
    struct Case
    {
        const char* line;
        juce::StringArray installed;
        const char* vst3Folder;
    };
    // With --components given, an optional object that is visible stays if it is named. Plug.vst3
    // stays under an empty list because it is required, and Helper stays because a hidden object
    // is not the user's to drop. The third row names Plug.clap first, yet the result keeps the
    // order of the manifest.
    const Case cases[] = {
        { "--headless", { "Plug.vst3", "Plug.aaxplugin", "Plug.clap", "Helper" }, "C:/Program Files/Plug.vst3" },
        { "--headless --components=", { "Plug.vst3", "Helper" }, "C:/Program Files/Plug.vst3" },
        { "--headless --components=Plug.clap,Plug.vst3", { "Plug.vst3", "Plug.clap", "Helper" }, "C:/Program Files/Plug.vst3" },
        { "--headless \"--dir:Plug.vst3=E:\\Audio\\VST3\"", { "Plug.vst3", "Plug.aaxplugin", "Plug.clap", "Helper" }, "E:/Audio/VST3" },
    };

    for (auto& c : cases)
    {
        // applyChoices edits the tree it is given, so each case starts from a new one; otherwise
        // an object dropped by one row would be missing in the next.
        juce::ValueTree manifest (Ids::Manifest);
        juce::ValueTree list (Ids::Objects);
        manifest.appendChild (list, nullptr);

        // Flags are written as the text "1" or "0". The default selection is not written, so
        // Plug.clap staying in the first row says nothing about how that default is treated.
        for (auto& o : objects)
            list.appendChild (juce::ValueTree ("Object", { { Ids::objectName, o.objectName },
                                                           { Ids::objectPath, o.objectPath },
                                                           { Ids::visible, o.visible ? "1" : "0" },
                                                           { Ids::installationOptional, o.installationOptional ? "1" : "0" },
                                                           { Ids::allowUserPath, o.allowUserPath ? "1" : "0" },
                                                           { Ids::defaultInstallPath, o.defaultInstallPath } }),
                              nullptr);

        UnattendedInstall::applyChoices (parseCommandLine (c.line), manifest);

        // The edited tree is read back through the manifest's own reader, so the test sees the
        // objects as code that uses the manifest would.
        ManifestProperties view (false);
        view.setTree (manifest);
        juce::StringArray installed;
        for (auto& o : view.getObjects())
            installed.add (o.objectName);

        EXPECT_EQ (installed, c.installed) << c.line;
        // Index 0 is Plug.vst3 in all the rows: it comes first and, being required, is not
        // removed. Its folder changes in the --dir row alone.
        EXPECT_EQ (view.getObjects()[0].defaultInstallPath, c.vst3Folder) << c.line;
    }
}

TEST (CommandLine, LogFileGetsEveryLineOrTheRunIsRefused)
{
    Testing::ScopedTempFolder folder;
    auto log = folder.folder.getChildFile ("install.log");
    // Older text is put there first to show that a new run replaces the log and does not add to
    // it.
    log.replaceWithText ("an older run\nwith two lines\n");

    juce::String problem;
    const InstallPlan plan;
    auto sink = UnattendedInstall::openLog (parseCommandLine ("--headless \"--log=" + log.getFullPathName() + "\""), plan, problem);
    ASSERT_TRUE (sink != nullptr);
    EXPECT_EQ (problem, "");
    sink ("Installing Plug v1.0");
    sink ("   >> Success!");
    // The file is read while the sink is still alive, so a line has to be on disk when the call
    // returns and not when the log is closed. That way the log of a run that dies halfway still
    // holds what was reported.
    EXPECT_EQ (log.loadFileAsString(), "Installing Plug v1.0\n   >> Success!\n");

    // The parent folder does not exist. The log must not create it, and the problem has to name
    // the full path.
    auto missing = folder.folder.getChildFile ("no such folder/install.log");
    auto none = UnattendedInstall::openLog (parseCommandLine ("\"--log=" + missing.getFullPathName() + "\""), plan, problem);
    EXPECT_TRUE (none == nullptr);
    EXPECT_EQ (problem, "the log file " + missing.getFullPathName() + " cannot be written");
    EXPECT_FALSE (missing.exists());

    // A null sink has two meanings: with an empty problem no log was asked for, with a text the
    // log could not be opened. A caller has to look at the problem and not at the sink alone. The
    // text is cleared here so that the one from the failure above cannot be mistaken for a new
    // one.
    problem.clear();
    EXPECT_TRUE (UnattendedInstall::openLog (parseCommandLine ("--headless"), plan, problem) == nullptr);
    EXPECT_EQ (problem, "");
}

// A log at a name the run writes, moves or removes itself would fight the run for it: refused
// before anything is written, the file there left as it is.
TEST (CommandLine, ALogFileTheRunWritesItselfIsRefused)
{
    Testing::ScopedTempFolder folder;
    auto own = folder.folder.getChildFile ("Quorvex");
    InstallPlan plan;
    plan.uninstaller = own.getChildFile ("Uninstall Quorvex.bat");
    plan.installRecord = own.getChildFile ("Uninstall Quorvex - installed files.txt");
    plan.journal = own.getChildFile ("Uninstall Quorvex - journal.txt");
    plan.entryIcon = own.getChildFile ("icon.ico");
    // A nested archive claims more names than its target: the folder it unpacks to, which is the
    // target without ".zip", and what lies below that folder.
    PlannedObject bundle;
    bundle.target = folder.folder.getChildFile ("Plug-Ins/Quorvex.aaxplugin.zip");
    bundle.isNestedArchive = true;
    plan.objects.push_back (bundle);

    // The second name is written in lower case although the plan has capitals, so names are
    // compared without regard to case. The fifth is the archive's target with ".zov-new" added,
    // and the last lies deep inside the unpacked bundle.
    const char* refused[] = { "Quorvex/Uninstall Quorvex - journal.txt", "Quorvex/uninstall quorvex - installed files.txt",
                              "Quorvex/Uninstall Quorvex.bat", "Quorvex/icon.ico", "Plug-Ins/Quorvex.aaxplugin.zip.zov-new",
                              "Plug-Ins/Quorvex.aaxplugin/Contents/x64/Quorvex.aaxplugin" };

    for (auto* name : refused)
    {
        auto log = folder.folder.getChildFile (name);
        // The file is made beforehand with known text. A log that was opened first and refused
        // afterwards would have emptied it, which the last check of the loop would show.
        ASSERT_TRUE (log.getParentDirectory().createDirectory());
        ASSERT_TRUE (log.replaceWithText ("the run's"));
        juce::String problem;
        EXPECT_TRUE (UnattendedInstall::openLog (parseCommandLine ("--headless \"--log=" + log.getFullPathName() + "\""), plan, problem) == nullptr) << name;
        EXPECT_TRUE (problem.contains ("is one the installation writes itself")) << problem;
        EXPECT_EQ (log.loadFileAsString(), "the run's") << name;
    }

    juce::String problem;
    // The rule goes by the name and not by the folder: install.log is accepted right beside the
    // uninstaller and the journal.
    EXPECT_TRUE (UnattendedInstall::openLog (parseCommandLine ("--headless \"--log=" + own.getChildFile ("install.log").getFullPathName() + "\""), plan, problem) != nullptr)
        << problem;
}

// A folder --dir gives the uninstaller's object is judged by the rule the run judges it with,
// before anything is read or written: refused, it is a bad argument (exit code 2) as a folder the
// install folder rule refuses is, and not a failed run. The folder table is the one the
// configure step and the run are tested with.
TEST (CommandLine, AFolderForTheUninstallerIsJudgedAsTheRunJudgesIt)
{
    Testing::ScopedDrives drives;
    // Both objects let the user choose a folder, so --dir reaches either of them. Tool alone asks
    // for the uninstall script, which makes its folder the one to be judged.
    const auto shipped = ManifestProperties::parse (R"xml(<Manifest AppName="Synth" AppVersion="1.0" AppUuid="5E1F" CompanyName="Zov Audio">
      <Objects>
        <Object objectName="Synth.vst3" objectPath="Synth.vst3" allowUserPath="1" defaultInstallPath="C:/Program Files/Common Files/VST3"/>
        <Object objectName="Tool" objectPath="Tool.exe" allowUserPath="1" createUninstallBatScript="true" defaultInstallPath="C:/Program Files/Zov Audio/Synth"/>
      </Objects>
    </Manifest>)xml");

    // Takes the arguments through the same stages as a run, from parse to choices to resolved
    // plan, and returns the refusal, or an empty text if the folder is accepted. Nothing is
    // installed.
    auto refusal = [&] (const juce::StringArray& arguments) {
        auto options = parseArguments (arguments);
        EXPECT_TRUE (options.error.isEmpty()) << options.error;
        // The choices go into a copy, so that shipped still holds the default folders for the next
        // call.
        auto copy = shipped.createCopy();
        UnattendedInstall::applyChoices (options, copy);

        // Taken before the two manifest views are made. Since locals are destroyed in reverse
        // order, it is released after both are gone.
        const juce::ScopedLock sl (getManifestLock());
        // The plan is resolved from two sources: the general data from the shipped manifest, the
        // objects with their chosen folders from the edited copy.
        ManifestProperties manifest (false), chosen (false);
        manifest.setTree (shipped);
        chosen.setTree (copy);
        return UnattendedInstall::refusedUninstallerFolder (options, InstallPlan::resolve (manifest, chosen.getObjects()));
    };

    auto table = juce::File (ZOV_SOURCE_DIR).getChildFile ("tests/fixtures/uninstaller-folders.tsv");
    int judged = 0;

    for (auto& line : juce::StringArray::fromLines (table.loadFileAsString()))
    {
        // A row holds the folder, "yes" or "no" for whether it is accepted, and the reason,
        // separated by tabs. No quote characters are passed, so a quote in a folder would not
        // group fields.
        auto fields = juce::StringArray::fromTokens (line, "\t", {});

        // A folder the install folder rule refuses is refused by the parse already.
        if (line.startsWith ("#") || fields.size() != 3 || parseArguments ({ "--headless", "--dir:Tool=" + fields[0] }).error.isNotEmpty())
            continue;

        auto problem = refusal ({ "--headless", "--dir:Tool=" + fields[0] });
        // Both directions are checked at once: a "yes" row must give no problem and a "no" row
        // must give one.
        EXPECT_EQ (problem.isEmpty(), fields[1] == "yes") << fields[2] << ": " << fields[0] << " " << problem;

        if (problem.isNotEmpty())
            EXPECT_TRUE (problem.startsWith ("the uninstaller's folder \"")) << problem;

        // Another object's folder is no business of this rule.
        EXPECT_EQ (refusal ({ "--headless", "--dir:Synth.vst3=" + fields[0] }), "") << fields[0];
        ++judged;
    }

    // A table that is missing reads as empty text and the loop would then check nothing. The count
    // makes that fail, as it does when too many rows are skipped.
    EXPECT_GE (judged, 12);
    EXPECT_EQ (refusal ({ "--headless" }), "") << "the manifest's own folder";
}
