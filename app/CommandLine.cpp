/*
 * Turns the arguments of a start into CommandLineOptions and words the plain-text answers for
 * usage and the object list. Reading has two stages: parseArguments sends the arguments one by one
 * through readArgument and then judges them together in checkCombination, which needs no manifest;
 * checkAgainstObjects later compares names, folders and scope with the manifest's objects and the
 * scopes allowed. Problems travel as text rather than exceptions: the first stage leaves its first
 * one in options.error, the second returns its own. The functions share no changing state, so the
 * same arguments give the same options at each call.
 */
#include "CommandLine.h"
#include "HandOver.h"
#include "../model/InstallFolderCheck.h"
#include "../model/MachineArchitectures.h"
#include "../model/UserFolders.h"

#include <cstring>
#include <utility>

namespace ZovAudio
{

namespace
{
    // Serves both as the text compared with and as the name in the message about a repeat, so the
    // two cannot drift apart.
    const juce::String headlessSwitch ("--headless");

    // After the system has split the command line, a quote is left inside an argument only
    // where a backslash stood right before it: "--dir:X=C:\My VST3\" keeps the closing quote
    // and runs on into the next argument. What the user most likely meant ends before it.
    juce::String quoteSlip (const juce::String& argument)
    {
        const juce::String why ("probably a folder ended in a backslash right before the closing quote, which makes "
                                "Windows keep the quote and join the next argument to this one");
        // For --dir:X=C:\My VST3" --headless, which arrives as one argument, this gives
        // --dir:X=C:\My VST3. The trim matters when several backslashes stood before the quote and
        // some of them are left in the argument.
        auto meant = argument.upToFirstOccurrenceOf ("\"", false, false).trimCharactersAtEnd ("\\");
        return "\"" + argument + "\" holds a quote: " + why + "; write the folder without its last backslash: \"" + meant + "\"";
    }

    // Reads one argument into options, trying exact switches and prefixes in turn. A problem is
    // recorded rather than thrown, and parseArguments goes on with the next argument, so fields
    // may be half filled once options.error is set; a caller has to look at error before it uses
    // the rest.
    void readArgument (const juce::String& argument, CommandLineOptions& options)
    {
        // Keeps the first message only: a later argument is often wrong just because of an earlier
        // one, and the user should see the cause.
        auto fail = [&options] (const juce::String& message) {
            if (options.error.isEmpty())
                options.error = message;
        };

        // Returns true at the first sight of a switch and false at a repeat. std::exchange sets
        // the flag and hands back its old value in one step, so the flag is true afterwards in
        // both cases.
        auto once = [&fail] (bool& seen, const juce::String& name) {
            if (seen)
                fail (name + " is given more than once");

            return std::exchange (seen, true) == false;
        };

        // Has to come before the prefix tests: a joined argument still starts with --dir: or
        // --log=, and its folder or file name would swallow the options that follow the quote.
        if (argument.containsChar ('"'))
            return fail (quoteSlip (argument));

        if (argument == headlessSwitch)
        {
            once (options.headless, headlessSwitch);
        }
        else if (argument == "--help" || argument == "-h" || argument == "/?")
        {
            // The three spellings share one flag, so -h together with /? counts as a repeat and is
            // reported under the name --help.
            once (options.help, "--help");
        }
        else if (argument == "--list")
        {
            once (options.list, "--list");
        }
        else if (argument == "--allow-downgrade")
        {
            once (options.allowDowngrade, "--allow-downgrade");
        }
        else if (argument == "--replace-in-use")
        {
            once (options.replaceInUse, "--replace-in-use");
        }
        else if (argument.startsWith ("--scope="))
        {
            // The optional is its own mark of having been seen. An unreadable scope leaves it
            // empty, but then the error is set already.
            if (options.scope.has_value())
                return fail ("--scope is given more than once");

            // 8 is the length of "--scope=".
            options.scope = installScopeFromText (argument.substring (8));

            if (! options.scope.has_value())
                fail ("\"" + argument + "\" names no scope: --scope=machine installs for everyone on this computer, --scope=user "
                                        "for the current user alone");
        }
        else if (argument.startsWith ("--components="))
        {
            // The flag is kept apart from the list because --components= with nothing after it is
            // valid: it leaves the list empty, yet differs from not giving the option at all.
            if (! once (options.hasComponents, "--components"))
                return;

            // Trimming comes before the removal of empty strings, so that entries of blanks alone
            // go too: "A, B, ," ends as A and B. A name given twice stays in the list twice.
            options.components.addTokens (argument.fromFirstOccurrenceOf ("=", false, false), ",", {});
            options.components.trim();
            options.components.removeEmptyStrings();
        }
        else if (argument.startsWith ("--dir:"))
        {
            auto rest = argument.substring (6);

            // Without this test the split below would take the whole rest as the name and leave
            // the folder empty.
            if (! rest.containsChar ('='))
                return fail ("\"" + argument + "\" needs the form --dir:NAME=FOLDER");

            // Both halves split at the first equals sign, so a folder may hold one and a name
            // cannot: --dir:A=D:\x=y gives the name A and the folder D:\x=y.
            auto name = rest.upToFirstOccurrenceOf ("=", false, false);
            auto folder = rest.fromFirstOccurrenceOf ("=", false, false);

            if (name.isEmpty())
                return fail ("\"" + argument + "\" names no object");

            if (auto check = checkInstallFolder (folder); check.failed())
                return fail ("the folder for \"" + name + "\" cannot be used: " + check.getErrorMessage());

            // Tested before set(), which would replace the earlier folder without a word.
            if (options.folders.containsKey (name))
                return fail ("a folder for \"" + name + "\" is given more than once");

            // The check above sees the folder as typed; what is stored has forward slashes, so
            // D:\VST3 becomes D:/VST3.
            options.folders.set (name, folder.replaceCharacter ('\\', '/'));
        }
        else if (argument.startsWith ("--extract="))
        {
            // A folder that is not empty marks the option as seen, which works because an empty
            // value is refused below.
            if (options.extractFolder.isNotEmpty())
                return fail ("--extract is given more than once");

            auto folder = argument.fromFirstOccurrenceOf ("=", false, false);

            if (folder.isEmpty())
                return fail ("--extract= needs a folder");

            if (auto check = checkInstallFolder (folder); check.failed())
                return fail ("the folder for --extract cannot be used: " + check.getErrorMessage());

            options.extractFolder = folder.replaceCharacter ('\\', '/');
        }
        else if (argument.startsWith ("--log="))
        {
            if (options.logFile.isNotEmpty())
                return fail ("--log is given more than once");

            // Taken as typed: unlike the folders, it goes through no check here and keeps its
            // backslashes.
            options.logFile = argument.substring (6);

            if (options.logFile.isEmpty())
                fail ("--log= needs a file name");
        }
        else if (argument.startsWith (HandOver::option))
        {
            if (options.handOverToken.isNotEmpty())
                return fail ("the hand-over token is given more than once");

            // The length is measured from the option's own text, so a change of HandOver::option
            // needs no second edit here.
            options.handOverToken = argument.substring ((int) std::strlen (HandOver::option));

            if (options.handOverToken.isEmpty())
                fail (juce::String (HandOver::option) + " needs the token");
        }
        else if (argument == "--components" || argument == "--log" || argument == "--extract")
        {
            // The prefixes above include the equals sign, so these bare forms get past them and
            // receive a more helpful message than an unknown option would.
            fail (argument + " needs a value: " + argument + "=...");
        }
        else
        {
            fail ("unknown option \"" + argument + "\"");
        }
    }

    // What the options mean together: the unattended choices belong to a headless run, an
    // answer (--help, --list) is all a run does, an extract-only copy installs nothing and takes
    // only the choice of objects, and the hand-over token only ever comes alone, from the
    // installer's own relaunch.
    void checkCombination (const juce::StringArray& arguments, CommandLineOptions& options)
    {
        // A bad argument may have left its field unset, so a verdict on the combination could
        // mislead and would overwrite the more exact message.
        if (options.error.isNotEmpty())
            return;

        // The first matching branch gives the message. Counting arguments rather than fields
        // refuses any companion at all: --list --headless is two arguments and fails in the second
        // branch. --extract=D:\X --scope=user passes the first three and fails in the fourth. An
        // empty --components= without --headless still reaches the last one, through
        // hasComponents.
        if (options.handOverToken.isNotEmpty() && arguments.size() != 1)
            options.error = "the hand-over token comes alone, from the installer's own relaunch";
        else if ((options.help || options.list) && arguments.size() != 1)
            options.error = juce::String (options.help ? "--help" : "--list") + " comes alone, without other options";
        else if (options.extractFolder.isNotEmpty() && options.headless)
            options.error = "--extract= writes a copy of the files without installing: it goes without --headless";
        else if (options.extractFolder.isNotEmpty()
                 && (! options.folders.getAllKeys().isEmpty() || options.logFile.isNotEmpty() || options.allowDowngrade
                     || options.replaceInUse || options.scope.has_value()))
            options.error = "--extract= takes only --components= beside it";
        else if (! options.headless && ! options.help && ! options.list && options.extractFolder.isEmpty()
                 && (options.hasComponents || ! options.folders.getAllKeys().isEmpty() || options.logFile.isNotEmpty()
                     || options.allowDowngrade || options.replaceInUse || options.scope.has_value()))
            options.error = "--components=, --dir:, --log=, --scope=, --allow-downgrade and --replace-in-use choose what an unattended "
                            "install does: add --headless";
    }

    // Names are compared exactly, upper and lower case included. The result points into the
    // caller's array and holds only while that array lives unchanged; null means no such object.
    const ManifestObject* findObject (const juce::Array<ManifestObject>& objects, const juce::String& name)
    {
        // The loop variable must stay a reference: the address of a copy would dangle after the
        // return.
        for (auto& object : objects)
            if (object.objectName == name)
                return &object;

        return nullptr;
    }

    juce::String yesNo (bool value) { return value ? "yes" : "no"; }
}

// An empty list gives the defaults without an error, which is how a plain start looks.
CommandLineOptions parseArguments (const juce::StringArray& arguments)
{
    CommandLineOptions options;

    for (auto& argument : arguments)
        readArgument (argument, options);

    checkCombination (arguments, options);
    return options;
}

// Stops at the first problem, in the order scope, components, folders. It changes nothing and does
// not look at options.error.
juce::String checkAgainstObjects (const CommandLineOptions& options, const juce::Array<ManifestObject>& objects,
                                  AllowedScopes allowed)
{
    // Getting here means the scope asked for is the one not offered, so allowed.user is enough to
    // name the other: with a build for the current user alone, --scope=machine is answered with
    // "only for the current user alone".
    if (options.scope.has_value() && ! allowed.allows (*options.scope))
        return "--scope=" + textOf (*options.scope) + " is not offered: this installer installs only "
               + (allowed.user ? "for the current user alone" : "for everyone on this computer");

    // Only the name has to exist; naming a mandatory object is no error.
    for (auto& name : options.components)
        if (findObject (objects, name) == nullptr)
            return "unknown object \"" + name + "\" in --components (--list shows the objects)";

    for (auto& name : options.folders.getAllKeys())
    {
        auto* object = findObject (objects, name);

        if (object == nullptr)
            return "unknown object \"" + name + "\" in --dir (--list shows the objects)";

        // The null test above must come first, as the object is used here.
        if (! object->allowUserPath)
            return "the folder of \"" + name + "\" cannot be chosen: it always goes to " + object->defaultInstallPath;
    }

    return {};
}

// Both conditions count: a hidden optional object offers no box, and a visible mandatory one
// cannot be left out.
bool isChoosable (const ManifestObject& object)
{
    return object.visible && object.installationOptional;
}

// The options and exit codes are written out by hand, so a change in readArgument or in a code a
// run ends with, such as the 1 for missing rights, has to be made here as well. The hand-over
// option is not listed, since only the installer's own relaunch passes it.
juce::String usageText (const juce::String& programName)
{
    return "usage: \"" + programName + "\" --headless [--components=NAME,NAME] [--dir:NAME=FOLDER] [--log=FILE]\n"
                                       "         [--scope=machine|user] [--allow-downgrade] [--replace-in-use]\n"
                                       "       \""
           + programName + "\" --extract=FOLDER [--components=NAME,NAME]\n"
                           "       \""
           + programName + "\" --list\n"
                           "       \""
           + programName + "\" --help\n"
                           "\n"
                           "  --headless              install without a window (with administrator rights, except for the\n"
                           "                          current user alone); alone it installs every object into its default\n"
                           "                          folder, except that an object whose folder may be chosen goes where\n"
                           "                          the last install put it\n"
                           "  --components=NAME,...   install only these optional objects (mandatory ones always)\n"
                           "  --dir:NAME=FOLDER       install object NAME into FOLDER (a full path); only for objects\n"
                           "                          whose folder may be chosen\n"
                           "  --log=FILE              write the log lines to FILE as well\n"
                           "  --scope=machine|user    install for everyone on this computer (administrator rights) or for\n"
                           "                          the current user alone (no rights), where the installer offers both\n"
                           "  --allow-downgrade       install even when a newer version is installed, replacing it\n"
                           "  --replace-in-use        replace files a program holds; their old copies go at the next restart\n"
                           "  --extract=FOLDER        no installation: write a copy of the objects' files into FOLDER (a full\n"
                           "                          path), a subfolder per object named after it; needs no administrator\n"
                           "                          rights, writes no registry entry and starts no program; without\n"
                           "                          --headless, with --components= at most\n"
                           "  --list                  show the objects: name, optional, selected by default, folder, whether\n"
                           "                          it is for this machine (alone)\n"
                           "  --help                  show this text (alone)\n"
                           "Put an argument that holds spaces in double quotes: \"--dir:My Plugin.vst3=D:\\VST3\"\n"
                           "\n"
                           "Exit codes: 0 done, 1 no administrator rights, 2 bad arguments, 3 a newer version is installed\n"
                           "(nothing changed), 5 a program holds a file to replace, 6 not enough space (nothing written\n"
                           "for either), 9 failed: nothing changed when the log ends with \"Nothing was changed\", else\n"
                           "installed and a later step failed, 3010 installed, a restart completes it (--replace-in-use).\n"
                           "--extract: 0 done, 2 bad arguments, a subfolder there already or a file in FOLDER's place,\n"
                           "6 not enough space, 9 failed (nothing left of the copy)\n";
}

// The header and the rows are built separately, so a new column must go into both at the same
// place, or a script reading by position gets the wrong values.
juce::String objectListText (const juce::Array<ManifestObject>& objects, const juce::String& machine, bool forTheUserToo)
{
    juce::String text ("name\toptional\tselected by default\tdefault folder\tfolder can be chosen\tfor this machine");
    text << (forTheUserToo ? "\tfolder for the current user alone\n" : "\n");

    for (auto& object : objects)
    {
        // An object the user cannot leave out counts as selected whatever its defaultSelection
        // says: a mandatory one with defaultSelection false shows "no" for optional and "yes" for
        // selected.
        text << object.objectName << '\t' << yesNo (isChoosable (object)) << '\t'
             << yesNo (! isChoosable (object) || object.defaultSelection) << '\t'
             << object.defaultInstallPath << '\t' << yesNo (object.allowUserPath) << '\t'
             << (isForMachine (object, machine) ? juce::String ("yes") : "no: for " + architecturesOf (object).joinIntoString (","));

        // Follows the same flag as the header's last column; a default folder without a
        // counterpart for the user gives "none", so the row keeps its column count.
        if (forTheUserToo)
            text << '\t' << userFolderFor (object.defaultInstallPath).value_or ("none");

        // The line ends here, after the column that may be absent.
        text << '\n';
    }

    return text;
}

}   // namespace ZovAudio
