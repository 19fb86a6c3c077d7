/*
 * Translates how an installation ended into the state the window shows. The details and the next
 * page are set first and the page change is toggled last, so that the new page finds its values in
 * place.
 */
#include "OutcomePages.h"

namespace ZovAudio
{

juce::StringArray OutcomePages::filesInUseLines (const juce::Array<HeldFile>& held)
{
    juce::StringArray lines;

    for (auto& file : held)
        lines.add (inUseMessage (file, "press Retry"));

    return lines;
}

void OutcomePages::show (const InstallationOutcome& outcome, AppProperties& app, RuntimeProperties& runtime)
{
    // Files in use are not the end: the user closes the program and tries again.
    if (outcome.kind == InstallationOutcome::Kind::filesInUse)
    {
        runtime.setFilesInUse (filesInUseLines (outcome.heldFiles));
        app.setNextPage (AppProperties::FilesInUse);
    }
    else
    {
        runtime.setRestartNeeded (outcome.kind == InstallationOutcome::Kind::restartNeeded);
        // Without success an empty list is handed over, whatever objects the outcome holds.
        runtime.setInstalledObjects (outcome.succeeded() ? outcome.installedObjects : std::vector<InstalledObject>());
        app.setNextPage (AppProperties::Result);
    }

    runtime.toggleChangePage();
}

}   // namespace ZovAudio
