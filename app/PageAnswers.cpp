/*
 * Fills the pages' table of questions with lambdas over the platform layer and the install plan.
 * No lambda captures anything: each works from its arguments and what it looks up when called, so
 * the table can outlive this function.
 */
#include "PageAnswers.h"
#include "../engine/SpaceCheck.h"
#include "../framework/ZovApp.h"
#include "../engine/InstallPlan.h"
#include "../platform/Platform.h"

namespace ZovAudio
{

Installer::PageContext::Answers pageAnswers()
{
    Installer::PageContext::Answers answers;

    answers.folderOnThisSystem = [] (const juce::String& folder) { return InstallPlan::folderTextFor (folder); };
    answers.fileOfFolderText = [] (const juce::String& folder) { return Platform::get().fileForPath (folder); };
    answers.folderTextOf = [] (const juce::File& folder) { return Platform::get().nativePathOf (folder); };

    // The total shown runs over all the writes, while the shortage check gets each size with its
    // folder, since folders may lie on different volumes. Writes of 300 MB and 200 MB to two
    // volumes give a total of 500 MB, though neither volume has to hold that much.
    answers.spaceFor = [] (const std::vector<std::pair<juce::String, juce::int64>>& writes) {
        std::vector<std::pair<juce::File, juce::int64>> onThisSystem;
        juce::int64 total = 0;

        for (auto& [folder, bytes] : writes)
        {
            onThisSystem.emplace_back (Platform::get().fileForPath (InstallPlan::folderTextFor (folder)), bytes);
            total += bytes;
        }

        auto tooSmall = volumesTooSmall (onThisSystem);
        // Only the first volume that is too small is named; an empty second text means that none
        // is.
        return Installer::PageContext::Space { "Space required: " + megabytes (total),
                                               tooSmall.isEmpty() ? juce::String() : notEnoughSpaceMessage (tooSmall.getFirst(), "press INSTALL") };
    };

    answers.vst3FoldersHostsScan = [] { return Platform::get().vst3FoldersHostsScan(); };

    answers.showInFolder = [] (const juce::String& folder, const juce::String& item) {
        auto& platform = Platform::get();
        return platform.startProgram (platform.fileManagerCommand (folder, item));
    };

    answers.writeUserFile = [] (const juce::File& file, const juce::MemoryBlock& bytes) {
        return Platform::get().writeOwnFile (ZovApp::getRoamingFolder(), file, bytes) == Platform::OwnFileResult::done;
    };

    return answers;
}

}   // namespace ZovAudio
