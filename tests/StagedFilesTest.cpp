#include <gtest/gtest.h>

#include "ScopedTempFolder.h"
#include "engine/Journal.h"
#include "engine/StagedFiles.h"

using namespace ZovAudio;
using Testing::ScopedTempFolder;

namespace
{
// Two targets with an old file each and one new target, their new files staged beside them.
struct StagedRun
{
    StagedRun()
    {
        for (auto name : { "Plug.vst3", "Bundle/Contents/Plug.aaxplugin", "Sounds/New.wav" })
            targets.add (temp.folder.getChildFile (name));

        for (int i = 0; i < targets.size(); ++i)
        {
            targets[i].getParentDirectory().createDirectory();

            if (i < 2)
                targets[i].replaceWithText ("old " + juce::String (i));

            StagedFiles::stagedFor (targets[i]).replaceWithText ("new " + juce::String (i));
        }

        hadOld = StagedFiles::whichExist (targets);
    }

    juce::StringArray contents() const
    {
        juce::StringArray texts;

        for (auto& target : targets)
            texts.add (target.existsAsFile() ? target.loadFileAsString() : "-");

        return texts;
    }

    // Staged or aside files, anywhere in the run's folder.
    int leftovers() const
    {
        return temp.folder.findChildFiles (juce::File::findFiles, true, "*.zov-*").size();
    }

    StagingJournal journal (StagingJournal::Stage stage) const
    {
        StagingJournal j;
        j.stage = stage;

        // While writing, the journal knows the staged files as they come, not yet the targets.
        if (stage == StagingJournal::Stage::writing)
        {
            for (auto& target : targets)
                j.staged.add (StagedFiles::stagedFor (target));

            return j;
        }

        j.targets = targets;
        j.hadOld = hadOld;
        return j;
    }

    ScopedTempFolder temp;
    juce::Array<juce::File> targets;
    juce::Array<bool> hadOld;
};

const juce::StringArray oldContents { "old 0", "old 1", "-" }, newContents { "new 0", "new 1", "new 2" };
}

TEST (StagedFiles, ASwapPutsEveryNewFileInPlaceAndTheOldOnesGo)
{
    StagedRun run;
    EXPECT_EQ (run.hadOld, juce::Array<bool> ({ true, true, false }));
    ASSERT_TRUE (StagedFiles::swapIn (run.targets, run.hadOld).wasOk());
    EXPECT_EQ (run.contents(), newContents);

    StagedFiles::removeAside (run.targets, run.hadOld, {});
    EXPECT_EQ (run.leftovers(), 0);
}

TEST (StagedFiles, ATargetThatCannotBeReplacedTakesTheWholeSwapBack)
{
    StagedRun run;
    // The last target's place is taken by a folder with something in it: it cannot become a file.
    run.targets.getReference (2).getChildFile ("user's.txt").create();
    StagedFiles::stagedFor (run.targets[2]).replaceWithText ("new 2");

    auto swapped = StagedFiles::swapIn (run.targets, run.hadOld);
    EXPECT_TRUE (swapped.failed());
    EXPECT_TRUE (swapped.getErrorMessage().contains ("New.wav"));
    EXPECT_EQ (run.contents()[0], "old 0");
    EXPECT_EQ (run.contents()[1], "old 1");

    StagedFiles::discard (run.targets);
    EXPECT_EQ (run.leftovers(), 0);
    EXPECT_TRUE (run.targets[2].getChildFile ("user's.txt").existsAsFile());
}

TEST (StagedFiles, TheNextRunFinishesOrUndoesWhereAKilledRunStopped)
{
    // Rows: how far the killed run got, then what every target holds after the next run's
    // recovery (all old or all new, never a mix) with no staged or aside file left.
    struct Case
    {
        const char* where;
        int swappedBeforeTheKill;
        bool halfOfTheNext;
        StagingJournal::Stage stage;
        juce::StringArray after;
    };
    const Case cases[] = {
        { "staged files written, no swap begun", 0, false, StagingJournal::Stage::writing, oldContents },
        { "journal written, nothing moved", 0, false, StagingJournal::Stage::swapping, oldContents },
        { "first old file aside, its new one not yet in", 0, true, StagingJournal::Stage::swapping, oldContents },
        { "two of three swapped", 2, false, StagingJournal::Stage::swapping, oldContents },
        { "all swapped, the journal not yet told", 3, false, StagingJournal::Stage::swapping, oldContents },
        { "all swapped, old files still aside", 3, false, StagingJournal::Stage::swapped, newContents },
    };

    for (auto& c : cases)
    {
        StagedRun run;

        for (int i = 0; i < c.swappedBeforeTheKill; ++i)
        {
            if (run.hadOld[i])
                run.targets[i].moveFileTo (StagedFiles::asideFor (run.targets[i]));

            StagedFiles::stagedFor (run.targets[i]).moveFileTo (run.targets[i]);
        }

        if (c.halfOfTheNext)
            run.targets[c.swappedBeforeTheKill].moveFileTo (StagedFiles::asideFor (run.targets[c.swappedBeforeTheKill]));

        // Through the journal's text, as the next run reads it.
        auto text = run.journal (c.stage).toText ([] (const juce::File& f) { return f.getFullPathName(); });
        auto journal = StagingJournal::fromText (text, [] (const juce::String& path) { return juce::File (path); });
        ASSERT_TRUE (journal.has_value()) << c.where;

        journal->recover ({});
        EXPECT_EQ (run.contents(), c.after) << c.where;
        EXPECT_EQ (run.leftovers(), 0) << c.where;
    }

    EXPECT_FALSE (StagingJournal::fromText ("something else\n", [] (const juce::String& p) { return juce::File (p); }).has_value());
}

TEST (StagedFiles, UndoingAWriteRemovesOnlyStagedFilesAndEmptyMadeFolders)
{
    ScopedTempFolder temp;
    auto made = temp.folder.getChildFile ("Quorvex Light.aaxplugin");
    auto madeInside = made.getChildFile ("Contents");
    auto madeButUsed = temp.folder.getChildFile ("Samples");
    auto staged = madeInside.getChildFile ("Quorvex Light.aaxplugin.zov-new");
    auto usersFile = madeButUsed.getChildFile ("my kit.wav");
    ASSERT_TRUE (staged.create());
    ASSERT_TRUE (usersFile.create());

    StagingJournal journal;
    journal.staged = { staged, usersFile };   // a line naming a file without the staged name is not the run's
    journal.made = { made, madeInside, madeButUsed };

    auto text = journal.toText ([] (const juce::File& f) { return f.getFullPathName(); });
    auto read = StagingJournal::fromText (text, [] (const juce::String& path) { return juce::File (path); });
    ASSERT_TRUE (read.has_value());
    EXPECT_EQ (read->stage, StagingJournal::Stage::writing);
    EXPECT_EQ (read->made, journal.made);

    read->recover ({});
    EXPECT_FALSE (staged.exists());
    EXPECT_FALSE (made.exists()) << "made folders, deepest first, once empty";
    EXPECT_TRUE (usersFile.existsAsFile());
    EXPECT_TRUE (madeButUsed.isDirectory()) << "a made folder that holds something else stays";
}
