#include "ExtractOnly.h"
#include "UnattendedInstall.h"
#include "../engine/Extraction.h"
#include "../engine/Payload.h"
#include "../engine/SpaceCheck.h"

#include <iostream>

namespace ZovAudio
{

namespace
{
    // On the message thread before the message loop runs: no window to keep answering, so the
    // lines go straight out, with no pauses for a reader of a page.
    struct StandardOutputHost final : InstallationHost
    {
        void log (const juce::String& line) override { std::cout << line << std::endl; }
        bool shouldStop() override { return false; }
        void pause (int) override {}
    };

    juce::Array<ManifestObject> chosenObjects (const CommandLineOptions& options, const ManifestProperties& shipped)
    {
        auto copy = shipped.getTree().createCopy();
        UnattendedInstall::applyChoices (options, copy);

        const juce::ScopedLock sl (getManifestLock());
        ManifestProperties chosen (false);
        chosen.setTree (copy);
        return chosen.getObjects();
    }
}

int ExtractOnly::run (const CommandLineOptions& options, const ManifestProperties& shipped)
{
    auto& platform = Platform::get();
    const auto folder = platform.fileForPath (options.extractFolder);

    InstallationInputs inputs (platform);
    inputs.plan = InstallPlan::resolve (shipped, chosenObjects (options, shipped), platform);

    // Checked before anything is read or written, as bad arguments: the folder the user named is
    // a file, or holds what this copy would write, and it stays as it is.
    if (folder.existsAsFile() || (folder.isSymbolicLink() && ! folder.isDirectory()))
    {
        std::cerr << "Nothing was extracted: " << platform.nativePathOf (folder)
                  << " is a file, not a folder: extract into a folder, new or one there already.\n"
                  << std::flush;
        return UnattendedInstall::badArguments;
    }

    if (auto taken = Extraction::inTheWay (Extraction::planInto (folder, inputs.plan, platform), platform); ! taken.isEmpty())
    {
        std::cerr << "Nothing was extracted: " << taken.joinIntoString (", ")
                  << (taken.size() == 1 ? " is" : " are") << " there already: extract into another folder, or move "
                  << (taken.size() == 1 ? "it" : "them") << " away first.\n"
                  << std::flush;
        return UnattendedInstall::badArguments;
    }

    inputs.payload = openPayload();
    inputs.nestedArchiveSizes = embeddedNestedArchiveSizes();
    inputs.pauses = InstallationPauses::none();

    StandardOutputHost host;
    auto outcome = Extraction::run (folder, std::move (inputs), host);

    if (outcome.succeeded())
    {
        host.log ("Extraction finished successfully.");

        for (auto& object : outcome.installedObjects)
            host.log ("Extracted " + object.name + " in " + object.folder);
    }
    else
    {
        host.log ("Extraction finished with errors.");
        host.log (outcome.errors.joinIntoString ("\n"));
    }

    return UnattendedInstall::exitCodeFor (outcome.kind);
}

}   // namespace ZovAudio
