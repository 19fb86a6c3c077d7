#include <gtest/gtest.h>

#include "ScopedTempFolder.h"
#include "engine/Journal.h"
#include "engine/StagedFiles.h"

using namespace ZovAudio;
using Testing::ScopedTempFolder;

namespace
{
// Two targets with an old file each, one new target, their new files staged beside them, and a
// new folder written whole under its staged name (with its mark).
struct StagedRun
{
    StagedRun()
    {
        for (auto name : { "Plug.vst3", "Bundle/Contents/Plug.aaxplugin", "Sounds/New.wav", "Library" })
            targets.add ({ temp.folder.getChildFile (name), false, juce::String (name) == "Library", {} });

        for (int i = 0; i < 3; ++i)
        {
            targets[i].target.getParentDirectory().createDirectory();

            if (i < 2)
                targets[i].target.replaceWithText ("old " + juce::String (i));

            StagedFiles::stagedFor (targets[i].target).replaceWithText ("new " + juce::String (i));
        }

        auto stagedLibrary = StagedFiles::stagedFor (targets[3].target);
        stagedLibrary.getChildFile ("Kits/Kick.wav").create();
        stagedLibrary.getChildFile ("Kits/Kick.wav").replaceWithText ("new 3");
        StagedFiles::markOf (stagedLibrary).create();

        StagedFiles::noteOldFiles (targets);
    }

    juce::StringArray contents() const
    {
        juce::StringArray texts;

        for (auto& staging : targets)
        {
            auto file = staging.wholeFolder ? staging.target.getChildFile ("Kits/Kick.wav") : staging.target;
            texts.add (file.existsAsFile() ? file.loadFileAsString() : "-");
        }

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
            for (auto& staging : targets)
                j.staged.add (StagedFiles::stagedFor (staging.target));

            return j;
        }

        j.targets = targets;
        return j;
    }

    ScopedTempFolder temp;
    juce::Array<StagedTarget> targets;
};

const juce::StringArray oldContents { "old 0", "old 1", "-", "-" }, newContents { "new 0", "new 1", "new 2", "new 3" };
}

TEST (StagedFiles, ASwapPutsEveryNewFileInPlaceAndTheOldOnesGo)
{
    StagedRun run;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (run.targets[i].hadOld, i < 2) << i;

    ASSERT_TRUE (StagedFiles::swapIn (run.targets).wasOk());
    EXPECT_EQ (run.contents(), newContents);

    StagedFiles::removeAside (run.targets, {});
    StagedFiles::removeMarks (run.targets);
    EXPECT_EQ (run.leftovers(), 0);
    EXPECT_FALSE (StagedFiles::markOf (run.targets[3].target).exists());
}

TEST (StagedFiles, ATargetThatCannotBeReplacedTakesTheWholeSwapBack)
{
    StagedRun run;
    // The last target's place is taken by a folder with something in it: it cannot become a file.
    run.targets.getReference (2).target.getChildFile ("user's.txt").create();
    StagedFiles::stagedFor (run.targets[2].target).replaceWithText ("new 2");

    // The folder written whole goes first here: it is taken back too.
    run.targets.move (3, 0);

    auto swapped = StagedFiles::swapIn (run.targets);
    EXPECT_TRUE (swapped.failed());
    EXPECT_TRUE (swapped.getErrorMessage().contains ("New.wav"));
    EXPECT_FALSE (run.targets[0].target.exists());
    EXPECT_EQ (run.contents()[1], "old 0");
    EXPECT_EQ (run.contents()[2], "old 1");

    StagedFiles::discard (run.targets);
    EXPECT_EQ (run.leftovers(), 0);
    EXPECT_FALSE (StagedFiles::stagedFor (run.targets[0].target).exists());
    EXPECT_TRUE (run.targets[3].target.getChildFile ("user's.txt").existsAsFile());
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
        { "two of four swapped", 2, false, StagingJournal::Stage::swapping, oldContents },
        { "three of four swapped, the folder not yet", 3, false, StagingJournal::Stage::swapping, oldContents },
        { "all swapped, the journal not yet told", 4, false, StagingJournal::Stage::swapping, oldContents },
        { "all swapped, old files still aside", 4, false, StagingJournal::Stage::swapped, newContents },
    };

    for (auto& c : cases)
    {
        StagedRun run;

        for (int i = 0; i < c.swappedBeforeTheKill; ++i)
        {
            if (run.targets[i].hadOld)
                run.targets[i].target.moveFileTo (StagedFiles::asideFor (run.targets[i].target));

            StagedFiles::stagedFor (run.targets[i].target).moveFileTo (run.targets[i].target);
        }

        EXPECT_TRUE (c.swappedBeforeTheKill < 4 || run.targets[3].target.isDirectory()) << "the folder is moved whole";

        if (c.halfOfTheNext)
            run.targets[c.swappedBeforeTheKill].target.moveFileTo (StagedFiles::asideFor (run.targets[c.swappedBeforeTheKill].target));

        // Through the journal's text, as the next run reads it.
        auto text = run.journal (c.stage).toText ([] (const juce::File& f) { return f.getFullPathName(); });
        auto journal = StagingJournal::fromText (text, [] (const juce::String& path) { return juce::File (path); });
        ASSERT_TRUE (journal.has_value()) << c.where;

        journal->recover ({});
        EXPECT_EQ (run.contents(), c.after) << c.where;
        EXPECT_EQ (run.leftovers(), 0) << c.where;
        EXPECT_FALSE (StagedFiles::markOf (run.targets[3].target).exists()) << c.where;
        EXPECT_FALSE (StagedFiles::stagedFor (run.targets[3].target).exists()) << c.where;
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

    // A folder written whole goes with all it holds; a link in it goes nowhere it leads.
    auto stagedFolder = temp.folder.getChildFile ("Library.zov-new");
    ASSERT_TRUE (stagedFolder.getChildFile ("Kits/Kick.wav").create());
    ASSERT_TRUE (StagedFiles::markOf (stagedFolder).create());
    ASSERT_TRUE (usersFile.createSymbolicLink (stagedFolder.getChildFile ("Kits/link.wav"), true));
    ASSERT_TRUE (madeButUsed.createSymbolicLink (stagedFolder.getChildFile ("linked folder"), true));

    StagingJournal journal;
    journal.staged = { staged, usersFile, stagedFolder };   // a line naming a file without the staged name is not the run's
    journal.made = { made, madeInside, madeButUsed };

    auto text = journal.toText ([] (const juce::File& f) { return f.getFullPathName(); });
    auto read = StagingJournal::fromText (text, [] (const juce::String& path) { return juce::File (path); });
    ASSERT_TRUE (read.has_value());
    EXPECT_EQ (read->stage, StagingJournal::Stage::writing);
    EXPECT_EQ (read->made, journal.made);

    read->recover ({});
    EXPECT_FALSE (staged.exists());
    EXPECT_FALSE (stagedFolder.getChildFile ("Kits/Kick.wav").exists());
    EXPECT_TRUE (usersFile.existsAsFile());
    EXPECT_FALSE (made.exists()) << "made folders, deepest first, once empty";
    EXPECT_TRUE (usersFile.existsAsFile());
    EXPECT_TRUE (madeButUsed.isDirectory()) << "a made folder that holds something else stays";
}

// Killed runs of earlier releases are recovered from what they wrote: a journal reads this text
// into one record per target and writes the very same bytes back.
TEST (StagedFiles, AJournalKeepsItsTextLineForLine)
{
    const juce::String text ("stage\tswapping\n"
                             "target\t1\t/p/VST3/Plug.vst3\tQuorvex Light.vst3\n"
                             "folder\t0\t/p/AAX/Plug.aaxplugin\tQuorvex Light.aaxplugin\n"
                             "target\t0\t/p/Sounds/New.wav\tQuorvex Samples\n"
                             "staged\t/p/Sounds/New.wav.zov-new\n"
                             "made\t/p/Sounds\n");

    auto read = StagingJournal::fromText (text, [] (const juce::String& path) { return juce::File (path); });
    ASSERT_TRUE (read.has_value());
    EXPECT_EQ (read->stage, StagingJournal::Stage::swapping);
    ASSERT_EQ (read->targets.size(), 3);

    struct Expected
    {
        const char* path;
        bool hadOld, wholeFolder;
        const char* object;
    };
    const Expected expected[] = { { "/p/VST3/Plug.vst3", true, false, "Quorvex Light.vst3" },
                                  { "/p/AAX/Plug.aaxplugin", false, true, "Quorvex Light.aaxplugin" },
                                  { "/p/Sounds/New.wav", false, false, "Quorvex Samples" } };

    for (int i = 0; i < 3; ++i)
    {
        auto& target = read->targets.getReference (i);
        EXPECT_EQ (target.target.getFullPathName(), expected[i].path);
        EXPECT_EQ (target.hadOld, expected[i].hadOld) << expected[i].path;
        EXPECT_EQ (target.wholeFolder, expected[i].wholeFolder) << expected[i].path;
        EXPECT_EQ (target.object, expected[i].object);
    }

    EXPECT_EQ (read->toText ([] (const juce::File& f) { return f.getFullPathName(); }), text);

    // A folder written whole was never there before, whatever its line says.
    auto folder = StagingJournal::fromText ("stage\tswapped\nfolder\t1\t/p/AAX/Plug.aaxplugin\n",
                                            [] (const juce::String& path) { return juce::File (path); });
    ASSERT_TRUE (folder.has_value());
    ASSERT_EQ (folder->targets.size(), 1);
    EXPECT_FALSE (folder->targets[0].hadOld);
    EXPECT_TRUE (folder->targets[0].object.isEmpty());
}

// A journal names folders, but only a folder with a run's mark is one an undo takes back and a
// finished run adopts: another vendor's folder of the same name stays as it is, whatever the
// journal says.
TEST (StagedFiles, AFolderLineTakesBackOnlyAFolderWithTheRunsMark)
{
    ScopedTempFolder temp;
    auto others = temp.folder.getChildFile ("Other Vendor.aaxplugin");
    auto theirs = others.getChildFile ("Contents/x64/Other Vendor.aaxplugin");
    ASSERT_TRUE (theirs.create());

    for (auto stage : { StagingJournal::Stage::swapping, StagingJournal::Stage::writing, StagingJournal::Stage::swapped })
    {
        StagingJournal journal;
        journal.stage = stage;
        journal.targets = { { others, false, true, "Quorvex Light.aaxplugin" } };

        auto text = journal.toText ([] (const juce::File& f) { return f.getFullPathName(); });
        EXPECT_TRUE (text.contains ("folder\t0\t" + others.getFullPathName())) << text;
        auto read = StagingJournal::fromText (text, [] (const juce::String& path) { return juce::File (path); });
        ASSERT_TRUE (read.has_value());
        ASSERT_EQ (read->targets.size(), 1);
        EXPECT_TRUE (read->targets[0].wholeFolder);

        read->recover ({});
        EXPECT_TRUE (theirs.existsAsFile());
        EXPECT_FALSE (StagedFiles::stagedFor (others).exists());
    }

    // Taken through the whole of a next run's recovery, a finished run's folder line adopts
    // nothing unmarked into the installed record.
    auto journalFile = temp.folder.getChildFile ("journal.txt");
    journalFile.replaceWithText ("stage\tswapped\nfolder\t0\t" + others.getFullPathName() + "\tQuorvex Light.aaxplugin\n");
    InstallRecord installed;
    recoverInterruptedRuns ({ journalFile }, installed, Platform::get(), [] (const StagingJournal& j) { return j; }, {});
    EXPECT_TRUE (installed.allFiles().isEmpty()) << installed.toText();
    EXPECT_TRUE (theirs.existsAsFile());
}
