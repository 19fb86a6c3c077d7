/*
 * Checks the step from an installation's outcome to the page shown next. OutcomePages::show gets
 * each kind of outcome with fresh property trees, and the test reads back the next page, the
 * page-change flag and the restart flag.
 */
#include <gtest/gtest.h>

#include "app/OutcomePages.h"

using namespace ZovAudio;

TEST (OutcomePages, FilesInUseAreShownOnTheirPageWithRetryAndTheOthersOnTheResultPage)
{
    juce::Array<HeldFile> held;
    held.add ({ "C:\\VST3\\Quorvex Light.vst3", juce::StringArray ("Ableton Live") });
    EXPECT_EQ (OutcomePages::filesInUseLines (held),
               juce::StringArray ("Quorvex Light.vst3 is in use by Ableton Live. Close it, then press Retry."));

    using Kind = InstallationOutcome::Kind;
    const std::pair<Kind, AppProperties::PageType> cases[] = {
        { Kind::filesInUse, AppProperties::FilesInUse },
        { Kind::succeeded, AppProperties::Result },
        { Kind::restartNeeded, AppProperties::Result },
        { Kind::failed, AppProperties::Result },
        { Kind::notEnoughSpace, AppProperties::Result },
        { Kind::downgradeRefused, AppProperties::Result },
    };

    for (auto& [kind, page] : cases)
    {
        AppProperties app;
        RuntimeProperties runtime;
        app.setTree ({}, true);
        runtime.setTree ({}, true);
        // Read beforehand because show has to flip the flag, whatever its value was.
        const bool changePage = runtime.getBool (Ids::ChangePage);

        InstallationOutcome outcome;
        outcome.kind = kind;
        // Each outcome carries the held file, so the page must follow from the kind and not from
        // the list being filled.
        outcome.heldFiles = held;
        OutcomePages::show (outcome, app, runtime);

        EXPECT_EQ (app.getNextPage(), page);
        EXPECT_NE (runtime.getBool (Ids::ChangePage), changePage);
        EXPECT_EQ (runtime.isRestartNeeded(), kind == Kind::restartNeeded);
    }
}
