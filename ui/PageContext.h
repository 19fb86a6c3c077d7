#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <vector>

namespace Installer
{

/** What the pages need from the application: the two shared trees, the manifest as shipped,
    where the properties file lives, and the answers of the system and the installation they ask
    for. Pages talk to the rest of the installer only through these (and the rules of model/):
    they include nothing from engine/, platform/ or app/. */
struct PageContext
{
    juce::ValueTree persistedTree;   // "AppProperties", written to the properties file
    juce::ValueTree runtimeTree;     // "RuntimeProperties", in memory only
    juce::ValueTree manifestTree;    // the embedded manifest, never changed
    juce::File propertiesFile;       // the licence is written beside it

    /** What the space of the current choices comes to. */
    struct Space
    {
        juce::String required;   // "Space required: 154 MB"
        juce::String notice;     // why a volume is too small, ending "… then press INSTALL."; "" when all have room
    };

    /** Answered by the application (app/PageAnswers). */
    struct Answers
    {
        /** A folder as the manifest writes it (its placeholders too) as the installation will
            write it on this system ("C:/..."): the installation plan's own rule. */
        std::function<juce::String (const juce::String& folderAsWritten)> folderOnThisSystem;

        /** A folder as the installation writes it ("C:/...") on this system. */
        std::function<juce::File (const juce::String& folder)> fileOfFolderText;

        /** A folder of this system as the installation writes it ("C:/..."). */
        std::function<juce::String (const juce::File& folder)> folderTextOf;

        /** The space these writes (folder as the installation writes it, bytes) need. */
        std::function<Space (const std::vector<std::pair<juce::String, juce::int64>>& writes)> spaceFor;

        /** The VST3 folders hosts scan by themselves on this system, native ("C:\\...\\VST3"). */
        std::function<juce::StringArray()> vst3FoldersHostsScan;

        /** Opens the system's file manager on `folder` (native), with `item` selected unless it
            is ""; false when it could not be started. */
        std::function<bool (const juce::String& folder, const juce::String& item)> showInFolder;

        /** Writes a file of the user's below the roaming folder, only where it is a plain file in
            plain folders; false when it was left alone. */
        std::function<bool (const juce::File& file, const juce::MemoryBlock& bytes)> writeUserFile;
    };

    Answers answers;
};

}   // namespace Installer
