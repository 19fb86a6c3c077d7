#pragma once

#include "../model/InstallScope.h"
#include "../model/ManifestProperties.h"

namespace ZovAudio
{

/** What a command line asks for. */
struct CommandLineOptions
{
    bool headless = false;   // --headless
    bool help = false;
    bool list = false;
    bool hasComponents = false;   // --components= given: only these optional objects
    juce::StringArray components;
    juce::StringPairArray folders;       // objectName -> folder, from --dir:NAME=PATH
    juce::String logFile;                // --log=FILE
    bool allowDowngrade = false;         // --allow-downgrade: replace a newer installed version
    bool replaceInUse = false;           // --replace-in-use: replace held files, the old copies go at the next restart
    std::optional<InstallScope> scope;   // --scope=machine|user: for everyone or the current user alone
    juce::String extractFolder;          // --extract=FOLDER: a copy of the files below FOLDER, no installation
    juce::String handOverToken;          // --handover=TOKEN, given by the copy without rights to the copy it starts
    juce::String error;                  // the first bad argument, explained; empty when none
};

/** Reads the arguments whole: an argument is a switch only when it equals the switch, and every
    argument must be one of the options, given once (--dir: once per object), with a folder that
    checkInstallFolder accepts. The options of an unattended install need --headless; --extract=
    takes none of them but --components=; the hand-over token comes alone. */
CommandLineOptions parseArguments (const juce::StringArray& arguments);

/** The first problem of the options with these manifest objects (unknown name, a folder for
    an object that keeps its own) and the scopes this build allows, or "" when there is none. */
juce::String checkAgainstObjects (const CommandLineOptions& options, const juce::Array<ManifestObject>& objects,
                                  AllowedScopes allowed = {});

/** An object the user may leave out: shown with a box on the welcome page and optional. */
bool isChoosable (const ManifestObject& object);

juce::String usageText (const juce::String& programName);

/** One tab-separated line per object under a header line; a column says whether the object is
    for `machine` ("x64", "arm64"), else which machines it is for. With `forTheUserToo` (a build
    that installs for the current user alone) a last column gives the folder it goes to then, or
    "none". */
juce::String objectListText (const juce::Array<ManifestObject>& objects, const juce::String& machine,
                             bool forTheUserToo = false);

}   // namespace ZovAudio
