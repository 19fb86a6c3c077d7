#include <gtest/gtest.h>

#include "framework/ValueTreeFile.h"
#include "ScopedTempFolder.h"

using namespace ZovAudio;
using ZovAudio::Testing::ScopedTempFolder;

namespace
{
    juce::String rootTypeIn (const juce::File& f)
    {
        juce::MemoryBlock data;
        f.loadFileAsData (data);
        return juce::String::fromUTF8 ((const char*) data.getData(), (int) strnlen ((const char*) data.getData(), data.getSize()));
    }

    juce::ValueTree readBack (const juce::File& f)
    {
        juce::FileInputStream in (f);
        return juce::ValueTree::readFromStream (in);
    }

    // Runs the message loop and records when the file's bytes change.
    struct WriteWatcher
    {
        explicit WriteWatcher (juce::File f) : file (std::move (f)) { file.loadFileAsData (last); }

        void runFor (int ms, std::function<void (juce::uint32 elapsed)> everyTick = {})
        {
            auto end = juce::Time::getMillisecondCounter() + (juce::uint32) ms;

            while (juce::Time::getMillisecondCounter() < end)
            {
                juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

                if (everyTick)
                    everyTick (juce::Time::getMillisecondCounter() - start);

                juce::MemoryBlock now;
                file.loadFileAsData (now);

                if (now != last && now.getSize() > 0)
                {
                    writes.add ((int) (juce::Time::getMillisecondCounter() - start));
                    last = now;
                }
            }
        }

        juce::File file;
        juce::MemoryBlock last;
        juce::uint32 start = juce::Time::getMillisecondCounter();
        juce::Array<int> writes;   // ms after the watcher was made
    };
}

TEST (ValueTreeFile, MissingFileIsCreatedAtOnceAndLoadsBack)
{
    ScopedTempFolder tmp;
    auto file = tmp.child ("sub/AppProperties.properties");
    juce::ValueTree tree ("AppProperties");
    tree.setProperty ("NextPageToShow", 1, nullptr);
    tree.appendChild (juce::ValueTree ("Manifest").setProperty ("AppName", "Quorvex Light", nullptr), nullptr);

    {
        ValueTreeFile vtf (tree, file);
        ASSERT_TRUE (file.existsAsFile());
        EXPECT_EQ (rootTypeIn (file), "AppProperties");
    }

    juce::ValueTree other ("AppProperties");
    ValueTreeFile again (other, file);
    EXPECT_EQ ((int) other["NextPageToShow"], 1);
    EXPECT_EQ (other.getChildWithName ("Manifest")["AppName"].toString(), "Quorvex Light");
}

TEST (ValueTreeFile, OneChangeIsWrittenOnceAboutASecondLaterAsTransfer)
{
    ScopedTempFolder tmp;
    auto file = tmp.child ("one.properties");
    juce::ValueTree tree ("AppProperties");
    ValueTreeFile vtf (tree, file);

    WriteWatcher watcher (file);
    tree.setProperty ("NextPageToShow", 2, nullptr);
    watcher.runFor (3500);

    ASSERT_EQ (watcher.writes.size(), 1);
    EXPECT_GE (watcher.writes[0], 950);
    EXPECT_LE (watcher.writes[0], 2500);
    EXPECT_EQ (rootTypeIn (file), "Transfer");
    EXPECT_EQ ((int) readBack (file)["NextPageToShow"], 2);
}

TEST (ValueTreeFile, ContinuousChangesAreWrittenAtMostEveryFiveAndAHalfSeconds)
{
    ScopedTempFolder tmp;
    auto file = tmp.child ("busy.properties");
    juce::ValueTree tree ("AppProperties");
    juce::ValueTree child ("Child");
    child.appendChild (juce::ValueTree ("Grandchild"), nullptr);
    tree.appendChild (child, nullptr);
    ValueTreeFile vtf (tree, file);
    auto grandchild = tree.getChild (0).getChild (0);   // loading made fresh children

    WriteWatcher watcher (file);
    int counter = 0, lastTick = -1000;
    const int burstMs = 12000;

    // A grandchild's property changes every 200 ms for 12 s.
    watcher.runFor (burstMs, [&] (juce::uint32 elapsed)
    {
        if ((int) elapsed - lastTick >= 200)
        {
            lastTick = (int) elapsed;
            grandchild.setProperty ("counter", ++counter, nullptr);
        }
    });
    watcher.runFor (3000);

    // Two writes during the burst (about 5 and 10.5 s) and one after it settled.
    ASSERT_GE (watcher.writes.size(), 3);
    ASSERT_LE (watcher.writes.size(), 4);
    EXPECT_GE (watcher.writes[0], 4800);
    EXPECT_LE (watcher.writes[0], 7000);

    for (int i = 1; i < watcher.writes.size() - 1; ++i)
        EXPECT_LE (watcher.writes[i] - watcher.writes[i - 1], 7000);

    EXPECT_GT (watcher.writes.getLast(), burstMs);
    EXPECT_EQ ((int) readBack (file).getChild (0).getChild (0)["counter"], counter);
}

TEST (ValueTreeFile, DestroyedBeforeSettlingWritesNothingButSaveNowDoes)
{
    ScopedTempFolder tmp;
    auto file = tmp.child ("early.properties");
    juce::ValueTree tree ("AppProperties");

    {
        ValueTreeFile vtf (tree, file);
        tree.setProperty ("NextPageToShow", 1, nullptr);
        WriteWatcher (file).runFor (300);
    }
    EXPECT_FALSE (readBack (file).hasProperty ("NextPageToShow"));

    {
        ValueTreeFile vtf (tree, file);
        tree.setProperty ("NextPageToShow", 1, nullptr);
        vtf.saveNow();
    }
    EXPECT_EQ (rootTypeIn (file), "AppProperties");
    EXPECT_EQ ((int) readBack (file)["NextPageToShow"], 1);
}

TEST (ValueTreeFile, UnreadableFileKeepsTheStartingStateAndIsRewritten)
{
    struct Case { const char* what; juce::MemoryBlock bytes; };
    const Case cases[] = {
        { "empty", {} },
        { "garbled", juce::MemoryBlock ("\xff\xfe\x00\x07garbage", 11) },
        { "foreign", juce::MemoryBlock ("<?xml version=\"1.0\"?><AppProperties/>", 38) },
    };

    for (auto& c : cases)
    {
        ScopedTempFolder tmp;
        auto file = tmp.child ("bad.properties");
        ASSERT_TRUE (file.replaceWithData (c.bytes.getData(), c.bytes.getSize())) << c.what;

        juce::ValueTree tree ("AppProperties");
        tree.setProperty ("NextPageToShow", 0, nullptr);
        ValueTreeFile vtf (tree, file);

        EXPECT_TRUE (tree.hasProperty ("NextPageToShow")) << c.what;
        auto reread = readBack (file);
        EXPECT_TRUE (reread.isValid()) << c.what;
        EXPECT_TRUE (reread.hasProperty ("NextPageToShow")) << c.what;
    }
}

TEST (ValueTreeFile, LoadingReplacesPropertiesAndChildrenButNotTheType)
{
    ScopedTempFolder tmp;
    auto file = tmp.child ("load.properties");

    juce::ValueTree stored ("Transfer");
    stored.setProperty ("NextPageToShow", 1, nullptr);
    stored.appendChild (juce::ValueTree ("UiPersistentProperties"), nullptr);
    {
        juce::FileOutputStream out (file);
        stored.writeToStream (out);
    }

    juce::ValueTree live ("AppProperties");
    live.setProperty ("Stale", true, nullptr);
    live.appendChild (juce::ValueTree ("Old"), nullptr);
    ValueTreeFile vtf (live, file);

    EXPECT_TRUE (live.hasType ("AppProperties"));
    EXPECT_FALSE (live.hasProperty ("Stale"));
    EXPECT_EQ ((int) live["NextPageToShow"], 1);
    ASSERT_EQ (live.getNumChildren(), 1);
    EXPECT_TRUE (live.getChild (0).hasType ("UiPersistentProperties"));

    // Loading is no change: nothing is written back.
    WriteWatcher watcher (file);
    watcher.runFor (1700);
    EXPECT_TRUE (watcher.writes.isEmpty());
}

TEST (ValueTreeFile, FailedWriteKeepsThePreviousFile)
{
    ScopedTempFolder tmp;
    auto folder = tmp.child ("locked");
    folder.createDirectory();
    auto file = folder.getChildFile ("AppProperties.properties");
    juce::ValueTree tree ("AppProperties");
    tree.setProperty ("NextPageToShow", 1, nullptr);
    ValueTreeFile vtf (tree, file);

    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";

    folder.setReadOnly (true);
    tree.setProperty ("NextPageToShow", 2, nullptr);
    vtf.saveNow();
    folder.setReadOnly (false);

    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ ((int) readBack (file)["NextPageToShow"], 1);
}
