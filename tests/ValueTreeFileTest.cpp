#include <gtest/gtest.h>

#include "framework/ValueTreeFile.h"
#include "ChildExit.h"
#include "ScopedTempFolder.h"

#include <csignal>
#include <cstring>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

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

/** Makes a folder that no one can write into while it lives, root included: for root a
        read-only bind mount of the folder onto itself (permissions do not stop root), for
        anyone else the folder's permissions. */
struct ScopedReadOnlyFolder
{
    explicit ScopedReadOnlyFolder (const juce::File& f) : folder (f), path (f.getFullPathName().toStdString())
    {
        if (geteuid() != 0)
        {
            madeReadOnly = folder.setReadOnly (true);
            return;
        }

        mounted = mount (path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) == 0;
        madeReadOnly = mounted && mount (nullptr, path.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

    ~ScopedReadOnlyFolder()
    {
        if (mounted)
            umount2 (path.c_str(), MNT_DETACH);
        else
            folder.setReadOnly (false);
    }

    juce::File folder;
    std::string path;
    bool mounted = false, madeReadOnly = false;
};

juce::ValueTree readBack (const juce::File& f)
{
    juce::FileInputStream in (f);
    return juce::ValueTree::readFromStream (in);
}

// Bytes of a properties file, built item by item in the file's own encoding.
struct Shape
{
    Shape& text (const char* s)
    {
        out.write (s, std::strlen (s) + 1);
        return *this;
    }
    Shape& count (int n)
    {
        out.writeCompressedInt (n);
        return *this;
    }
    Shape& hugeCount() { return count (std::numeric_limits<int>::max()); }
    Shape& marker (int m)
    {
        out.writeByte ((char) m);
        return *this;
    }
    Shape& bytes (const char* b, size_t n)
    {
        out.write (b, n);
        return *this;
    }

    juce::MemoryBlock done() const { return out.getMemoryBlock(); }

    juce::MemoryOutputStream out;
};

juce::MemoryBlock filled (size_t size, char byte)
{
    juce::MemoryBlock block (size);
    block.fillWith ((juce::uint8) byte);
    return block;
}

// Each level one node with no properties and one child; the innermost has none.
juce::MemoryBlock deeplyNested (int levels)
{
    juce::MemoryOutputStream out;

    for (int i = 0; i < levels; ++i)
    {
        out.write (i == 0 ? "Transfer" : "N", i == 0 ? 9 : 2);
        out.writeCompressedInt (0);
        out.writeCompressedInt (i + 1 < levels ? 1 : 0);
    }

    return out.getMemoryBlock();
}

// The process's peak resident memory so far.
long peakMemoryMiB()
{
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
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
    // The folder sub does not exist yet, so creating the file has to create its parent as well.
    auto file = tmp.child ("sub/AppProperties.properties");
    juce::ValueTree tree ("AppProperties");
    tree.setProperty ("NextPageToShow", 1, nullptr);
    tree.appendChild (juce::ValueTree ("Manifest").setProperty ("AppName", "Quorvex Light", nullptr), nullptr);

    {
        ValueTreeFile vtf (tree, file);
        ASSERT_TRUE (file.existsAsFile());
        // The file made at construction carries the tree's own type; a write after a settled
        // change is rooted Transfer instead, as the next test shows.
        EXPECT_EQ (rootTypeIn (file), "AppProperties");
    }

    // Starts with no properties or children, so what is found in it below can only have come from
    // the file.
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

    // Made before the change, so its clock starts slightly early and the measured delay is never
    // too short. It runs well past the expected second to catch a repeated write.
    WriteWatcher watcher (file);
    tree.setProperty ("NextPageToShow", 2, nullptr);
    watcher.runFor (3500);

    ASSERT_EQ (watcher.writes.size(), 1);
    EXPECT_GE (watcher.writes[0], 950);
    EXPECT_LE (watcher.writes[0], 2500);
    EXPECT_EQ (rootTypeIn (file), "Transfer");
    EXPECT_EQ ((int) readBack (file)["NextPageToShow"], 2);
}

// With the settle times a fifth of the real ones (the real ones are timed above).
TEST (ValueTreeFile, ContinuousChangesAreWrittenAtMostEveryMaximumDelayPlusAQuietPeriod)
{
    ScopedTempFolder tmp;
    auto file = tmp.child ("busy.properties");
    juce::ValueTree tree ("AppProperties");
    juce::ValueTree child ("Child");
    child.appendChild (juce::ValueTree ("Grandchild"), nullptr);
    tree.appendChild (child, nullptr);
    ValueTreeFile::Options fifth;
    // Changes 40 ms apart never leave 200 ms of quiet, so during the burst only the 1000 ms
    // maximum can force a write.
    fifth.quietPeriodMs = 200;
    fifth.maxDelayMs = 1000;
    ValueTreeFile vtf (tree, file, fifth);
    auto grandchild = tree.getChild (0).getChild (0);   // loading made fresh children

    WriteWatcher watcher (file);
    // A last tick far in the past makes the first callback change the tree at once, so the delay
    // counts from about the start of the burst.
    int counter = 0, lastTick = -1000;
    const int burstMs = 2400;

    // A grandchild's property changes every 40 ms for 2.4 s.
    watcher.runFor (burstMs, [&] (juce::uint32 elapsed) {
        if ((int) elapsed - lastTick >= 40)
        {
            lastTick = (int) elapsed;
            grandchild.setProperty ("counter", ++counter, nullptr);
        }
    });
    // The last change comes just before 2400 ms, so its write is due about 200 ms later and 600 ms
    // leaves room for it.
    watcher.runFor (600);

    // Two writes during the burst (about 1 and 2.1 s) and one after it settled.
    ASSERT_GE (watcher.writes.size(), 3);
    // A fourth write is tolerated because the spacing depends on how promptly a loaded machine
    // runs the loop.
    ASSERT_LE (watcher.writes.size(), 4);
    EXPECT_GE (watcher.writes[0], 960);
    EXPECT_LE (watcher.writes[0], 1400);

    // The last gap is left out: the final write is set off by the end of the burst and not by the
    // maximum delay.
    for (int i = 1; i < watcher.writes.size() - 1; ++i)
        EXPECT_LE (watcher.writes[i] - watcher.writes[i - 1], 1400);

    EXPECT_GT (watcher.writes.getLast(), burstMs);
    // The final write must hold the last value set, so no change made after an earlier write is
    // lost.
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
        // The watcher serves only to run the message loop here. 300 ms is well short of the
        // default delay of about a second, so the change is still pending when the object is
        // destroyed.
        WriteWatcher (file).runFor (300);
    }
    // The file itself exists, since construction created it from the tree before the property was
    // set.
    EXPECT_FALSE (readBack (file).hasProperty ("NextPageToShow"));

    {
        ValueTreeFile vtf (tree, file);
        // Loading has just removed the property, as the file lacks it, so this is a real change
        // and the 1 found below comes from saveNow.
        tree.setProperty ("NextPageToShow", 1, nullptr);
        vtf.saveNow();
    }
    // saveNow keeps the tree's own type as root, unlike a delayed write.
    EXPECT_EQ (rootTypeIn (file), "AppProperties");
    EXPECT_EQ ((int) readBack (file)["NextPageToShow"], 1);
}

// The hand-over state must not come back once the file is gone: neither a change still
// settling nor one the writer already holds is written after deleteFile; later changes are.
TEST (ValueTreeFile, DeletedFileIsNotBroughtBackByEarlierChanges)
{
    ScopedTempFolder tmp;
    auto file = tmp.child ("handover.properties");
    juce::ValueTree tree ("AppProperties");
    ValueTreeFile::Options fifth;
    fifth.quietPeriodMs = 200;
    fifth.maxDelayMs = 1000;
    ValueTreeFile vtf (tree, file, fifth);

    tree.setProperty ("NextPageToShow", 1, nullptr);
    // 240 ms is just past the 200 ms quiet period, which puts the first change with the writer
    // while the next one is still settling when deleteFile is called.
    WriteWatcher (file).runFor (240);   // the change has settled and is being written
    tree.setProperty ("NextPageToShow", 1.5, nullptr);
    vtf.deleteFile();
    // Made after the delete, so its baseline is empty and content that appears even for a moment
    // is recorded as a write.
    WriteWatcher watcher (file);
    // Longer than the quiet period, so a change still waiting would have been written by now.
    watcher.runFor (500);

    EXPECT_FALSE (file.exists()) << "a change from before the delete was written";
    EXPECT_TRUE (watcher.writes.isEmpty());

    tree.setProperty ("NextPageToShow", 0, nullptr);
    WriteWatcher (file).runFor (500);
    ASSERT_TRUE (file.exists()) << "changes after the delete are written as usual";
    EXPECT_EQ ((int) readBack (file)["NextPageToShow"], 0);
}

TEST (ValueTreeFile, UnreadableFileKeepsTheStartingStateAndIsRewritten)
{
    // Empty, damaged, foreign and crafted files: each is read within bounds (no deep recursion,
    // no allocation a count asks for, no byte-by-byte scan of a huge file) and then replaced.
    struct Case
    {
        const char* what;
        juce::MemoryBlock bytes;
    };
    const Case cases[] = {
        { "empty", {} },
        { "garbled", juce::MemoryBlock ("\xff\xfe\x00\x07garbage", 11) },
        { "foreign", juce::MemoryBlock ("<?xml version=\"1.0\"?><AppProperties/>", 38) },
        { "nested 200,000 levels deep", deeplyNested (200000) },
        { "2^31 - 1 properties", Shape().text ("Transfer").hugeCount().bytes ("\x01\x61\x00\x00\x00", 4).done() },
        { "2^31 - 1 children", Shape().text ("Transfer").count (0).hugeCount().text ("Child").done() },
        { "array of 2^31 - 1 values", Shape().text ("Transfer").count (1).text ("a").count (6).marker (7).hugeCount().count (0).done() },
        { "binary of 2^31 - 1 bytes", Shape().text ("Transfer").count (1).text ("a").hugeCount().marker (8).bytes ("data", 4).done() },
        { "30 MB without a zero byte", filled (30 * 1024 * 1024, 'x') },
        { "a good tree and more", Shape().text ("Transfer").count (0).count (0).text ("more").done() },
        { "another program's tree", Shape().text ("Preferences").count (0).count (0).done() },
        { "a property name that is not UTF-8", Shape().text ("Transfer").count (1).text ("\xc3(").count (1).marker (2).count (0).done() },
        { "a text value that is not UTF-8", Shape().text ("Transfer").count (1).text ("a").count (4).marker (5).bytes ("\xe2\x28\x00", 3).count (0).done() },
    };

    for (auto& c : cases)
    {
        ScopedTempFolder tmp;
        auto file = tmp.child ("bad.properties");
        ASSERT_TRUE (file.replaceWithData (c.bytes.getData(), c.bytes.getSize())) << c.what;

        auto peakBefore = peakMemoryMiB();
        juce::ValueTree tree ("AppProperties");
        tree.setProperty ("NextPageToShow", 0, nullptr);
        ValueTreeFile vtf (tree, file);

        EXPECT_LT (peakMemoryMiB() - peakBefore, 100) << c.what;
        EXPECT_EQ (tree.getNumProperties(), 1) << c.what;
        EXPECT_TRUE (tree.hasProperty ("NextPageToShow")) << c.what;
        EXPECT_EQ (tree.getNumChildren(), 0) << c.what;

        auto reread = readBack (file);
        EXPECT_TRUE (reread.isEquivalentTo (tree)) << c.what;
    }
}

TEST (ValueTreeFile, EveryValueTypeReadsBack)
{
    ScopedTempFolder tmp;
    auto file = tmp.child ("all.properties");

    juce::ValueTree stored ("AppProperties");
    juce::Array<juce::var> inner;
    inner.add ("two", 3.5);
    juce::Array<juce::var> nested;
    nested.add (1, inner);
    stored.setProperty ("int", 42, nullptr)
        .setProperty ("int64", (juce::int64) 1 << 40, nullptr)
        .setProperty ("double", -2.25, nullptr)
        .setProperty ("true", true, nullptr)
        .setProperty ("false", false, nullptr)
        .setProperty ("text", juce::String (juce::CharPointer_UTF8 ("C:\\Users\\Jos\xc3\xa9\\Plug-ins")), nullptr)
        .setProperty ("empty", "", nullptr)
        .setProperty ("binary", juce::MemoryBlock ("\x00\x01\x02", 3), nullptr)
        .setProperty ("array", nested, nullptr)
        .setProperty ("void", juce::var(), nullptr);
    juce::ValueTree manifest ("Manifest");
    manifest.setProperty ("objectPath", "VST3", nullptr).appendChild (juce::ValueTree ("Object"), nullptr);
    stored.appendChild (manifest, nullptr);
    {
        juce::FileOutputStream out (file);
        stored.writeToStream (out);
    }

    juce::ValueTree live ("AppProperties");
    ValueTreeFile vtf (live, file);

    EXPECT_TRUE (live.isEquivalentTo (stored)) << live.toXmlString() << stored.toXmlString();
}

TEST (ValueTreeFile, LoadingReplacesPropertiesAndChildrenButNotTheType)
{
    ScopedTempFolder tmp;
    auto file = tmp.child ("load.properties");

    // Rooted Transfer, as a delayed write leaves it, to show that such a file is accepted by a
    // tree of another type.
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
    // 1700 ms is longer than the default delay of about a second, so a load mistaken for a change
    // would have shown up as a write.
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
    // Creates the file with the value 1 while the folder can still be written to.
    ValueTreeFile vtf (tree, file);

    {
        ScopedReadOnlyFolder readOnly (folder);

        // Skipping returns from the test, and the destructors still undo whatever part of the lock
        // was made.
        if (! readOnly.madeReadOnly)
            GTEST_SKIP() << "root may not mount here, and folder permissions do not stop root";

        tree.setProperty ("NextPageToShow", 2, nullptr);
        vtf.saveNow();
    }

    ASSERT_TRUE (file.existsAsFile());
    // No message loop has run since the change, so a delayed write cannot have altered the file
    // after the folder was unlocked.
    EXPECT_EQ ((int) readBack (file)["NextPageToShow"], 1);
}

TEST (ValueTreeFile, AWriteThatFailsKeepsThePreviousFileWhoeverRunsIt)
{
    // A file size limit stops root as it stops anyone: the new file cannot be written.
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    // Runs in the child process only, because it changes a signal setting and a limit that hold
    // for the whole process. It reports by its return value, 0 for success, which becomes the exit
    // code.
    auto failedWriteKeepsTheFile = [] {
        ScopedTempFolder tmp;
        auto file = tmp.child ("AppProperties.properties");
        juce::ValueTree tree ("AppProperties");
        tree.setProperty ("NextPageToShow", 1, nullptr);
        ValueTreeFile vtf (tree, file);

        juce::MemoryBlock before;
        file.loadFileAsData (before);

        // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
        // ignored the write fails with an error, which is what saveNow has to cope with.
        std::signal (SIGXFSZ, SIG_IGN);
        rlimit old {};
        getrlimit (RLIMIT_FSIZE, &old);
        rlimit small = old;
        // Only the soft limit is lowered, so that it can be raised again without privileges. 8
        // bytes is less than the name of the root type takes, so no complete tree fits.
        small.rlim_cur = 8;
        setrlimit (RLIMIT_FSIZE, &small);

        tree.setProperty ("NextPageToShow", 2, nullptr);
        vtf.saveNow();
        setrlimit (RLIMIT_FSIZE, &old);

        juce::MemoryBlock after;
        file.loadFileAsData (after);
        // Visible entries are listed and all entries, hidden ones included, are counted. Both must
        // come to 1, so a leftover temporary file fails the test whether it is hidden or not.
        auto files = tmp.folder.findChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, false, "*",
                                                juce::File::FollowSymlinks::no);
        auto all = tmp.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories);
        return after == before && files.size() == 1 && all == 1 ? 0 : 1;
    };
    EXPECT_EXIT (Testing::exitAfterShuttingDownJuce (failedWriteKeepsTheFile()), testing::ExitedWithCode (0), "");
}

TEST (ValueTreeFile, AFileThatCannotBeOpenedIsLeftAsItIs)
{
    // No descriptor left: the file exists but cannot be opened, for root as for anyone. It may
    // be perfectly good, so it must not be replaced by the starting state.
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    auto unopenedFileIsKept = [] {
        ScopedTempFolder tmp;
        auto file = tmp.child ("AppProperties.properties");
        // This text is not a valid tree. Had it been opened, it would have been replaced as
        // unreadable, so its survival shows that a failed open is treated differently from bad
        // content.
        file.replaceWithText ("kept as it is");

        juce::ValueTree tree ("AppProperties");
        tree.setProperty ("NextPageToShow", 0, nullptr);

        rlimit old {};
        getrlimit (RLIMIT_NOFILE, &old);
        // dup returns the lowest free descriptor, and the limit is one above the highest number
        // allowed. If 0 to 4 are in use, it returns 5, and a limit of 5 leaves no number for a new
        // file.
        auto lowestFree = dup (0);
        close (lowestFree);
        rlimit none = old;
        none.rlim_cur = (rlim_t) lowestFree;
        setrlimit (RLIMIT_NOFILE, &none);

        {
            ValueTreeFile vtf (tree, file);
            // Descriptors come back before it goes (the sanitizers need some): its end could
            // write now, and must not either.
            setrlimit (RLIMIT_NOFILE, &old);
        }

        return file.loadFileAsString() == "kept as it is" && tree.hasProperty ("NextPageToShow") ? 0 : 1;
    };
    EXPECT_EXIT (Testing::exitAfterShuttingDownJuce (unopenedFileIsKept()), testing::ExitedWithCode (0), "");
}

TEST (ValueTreeFile, ALinkAtTheFileIsNeitherReadNorWrittenNorDeleted)
{
    // The target sits in a separate folder, so following the link would leave the folder handed to
    // the object.
    ScopedTempFolder roaming, outside;
    auto target = outside.child ("target.properties");
    juce::ValueTree planted ("AppProperties");
    // The target holds 1 and the live tree starts with 0, so the value seen later tells whether
    // the link was followed.
    planted.setProperty ("NextPageToShow", 1, nullptr);
    {
        juce::FileOutputStream out (target);
        planted.writeToStream (out);
    }
    juce::MemoryBlock before;
    target.loadFileAsData (before);

    auto file = roaming.child ("Zov Audio/Installer/AppProperties.properties");
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE (target.createSymbolicLink (file, true));

    juce::ValueTree tree ("AppProperties");
    tree.setProperty ("NextPageToShow", 0, nullptr);
    {
        ValueTreeFile vtf (tree, file, { roaming.folder, {} });
        EXPECT_EQ ((int) tree["NextPageToShow"], 0) << "read through the link";
        tree.setProperty ("NextPageToShow", 2, nullptr);
        // Saving and deleting are both tried on the link, and the checks below expect the target's
        // bytes unchanged and the link still in place.
        vtf.saveNow();
        vtf.deleteFile();
    }

    juce::MemoryBlock after;
    target.loadFileAsData (after);
    EXPECT_EQ (after, before);
    EXPECT_TRUE (file.isSymbolicLink());
}

TEST (ValueTreeFile, ASavedTreeIsTakenOverOnlyWhenAccepted)
{
    for (bool accepted : { true, false })
    {
        ScopedTempFolder tmp;
        auto file = tmp.child ("AppProperties.properties");
        {
            juce::ValueTree saved ("AppProperties");
            saved.setProperty ("NextPageToShow", 1, nullptr);
            saved.setProperty ("Claim", "mine", nullptr);
            juce::FileOutputStream out (file);
            saved.writeToStream (out);
        }

        juce::ValueTree tree ("AppProperties");
        tree.setProperty ("NextPageToShow", 0, nullptr);
        // Declared before the object whose callback refers to it, so it outlives that object.
        juce::ValueTree seen;
        // The callback sees the saved tree before it is taken over, and its return value decides.
        // Accepted, tree and file both hold 1; refused, both hold 0.
        ValueTreeFile vtf (tree, file, { {}, [&] (const juce::ValueTree& saved) { seen = saved; return accepted; } });

        EXPECT_EQ (seen["Claim"].toString(), "mine");
        EXPECT_EQ ((int) tree["NextPageToShow"], accepted ? 1 : 0);
        // One not taken over is replaced at once by the starting state.
        EXPECT_EQ ((int) readBack (file)["NextPageToShow"], accepted ? 1 : 0);
    }
}

TEST (ValueTreeFile, WithoutAFileNothingIsReadWrittenOrDeleted)
{
    ScopedTempFolder tmp;
    auto before = tmp.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories);
    juce::ValueTree tree ("AppProperties");
    {
        ValueTreeFile vtf (tree, juce::File());
        tree.setProperty ("NextPageToShow", 1, nullptr);
        vtf.saveNow();
        vtf.deleteFile();
    }
    EXPECT_EQ (tmp.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), before);
    // A save without a file must not fall back to a file of the usual name in the working
    // directory.
    EXPECT_FALSE (juce::File::getCurrentWorkingDirectory().getChildFile ("AppProperties.properties").exists());
}

// A run that installs without handing over leaves no file behind at any moment; the hand-over
// writes it when it needs it, and a copy started with it reads it as before.
TEST (ValueTreeFile, WrittenOnlyBySaveNowWhenAsked)
{
    ScopedTempFolder tmp;
    auto file = tmp.child ("AppProperties.properties");
    ValueTreeFile::Options onlyWhenSaved;
    onlyWhenSaved.writesOnlyWhenSaved = true;
    // Short delays keep the test quick: a write after a change would come within 50 ms or so, well
    // inside the 300 ms waited below.
    onlyWhenSaved.quietPeriodMs = 10;
    onlyWhenSaved.maxDelayMs = 50;

    juce::ValueTree tree ("AppProperties");
    {
        ValueTreeFile vtf (tree, file, onlyWhenSaved);
        EXPECT_FALSE (file.exists()) << "created at the start";

        tree.setProperty ("NextPageToShow", 1, nullptr);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
        EXPECT_FALSE (file.exists()) << "written after a change";

        ASSERT_TRUE (vtf.saveNow());
        EXPECT_EQ ((int) readBack (file)["NextPageToShow"], 1);
    }

    juce::ValueTree other ("AppProperties");
    // The option holds back writing and not reading, so a file that exists is loaded at
    // construction as usual.
    ValueTreeFile again (other, file, onlyWhenSaved);
    EXPECT_EQ ((int) other["NextPageToShow"], 1);
}
