/*
 * Checks the record of what an installation wrote, kept for each object as folders, files and the
 * folder it went to. A record goes to text and back, takes over from an older record what is still
 * on disk, and compares itself with the older one to find what an update left behind. The two last
 * operations ask a callback about paths or object names, so these tests need no real installation.
 * The last test also compares a real file with its recorded size and CRC-32.
 */
#include <gtest/gtest.h>

#include "engine/InstallRecord.h"

using namespace ZovAudio;

TEST (InstallRecord, FoldersComeDeepestFirstAndEachItemOnce)
{
    InstallRecord record;
    // Recorded parent first, the reverse of the order expected below.
    record.objectNamed ("AAX").folders = { "C:\\P\\Q.aaxplugin", "C:\\P\\Q.aaxplugin\\Contents", "C:\\P\\Q.aaxplugin\\Contents\\x64" };
    record.objectNamed ("AAX").files = { "C:\\P\\Q.aaxplugin\\Contents\\x64\\Q.aaxplugin" };
    record.objectNamed ("Samples").folders = { "C:\\D\\S", "C:\\D\\S\\Kicks" };
    record.objectNamed ("Samples").files = { "C:\\D\\S\\Kicks\\K.wav", "c:\\p\\q.aaxplugin\\contents\\x64\\q.aaxplugin" };

    // A folder can be removed only once it is empty, so each one has to come before its parent.
    // Depth counts within a tree only: C:\P\Q.aaxplugin comes before the deeper but unrelated
    // C:\D\S\Kicks.
    EXPECT_EQ (record.foldersDeepestFirst(),
               juce::StringArray ({ "C:\\P\\Q.aaxplugin\\Contents\\x64", "C:\\P\\Q.aaxplugin\\Contents", "C:\\P\\Q.aaxplugin",
                                    "C:\\D\\S\\Kicks", "C:\\D\\S" }));
    // Windows names ignore letter case: one file, however it is spelt.
    EXPECT_EQ (record.allFiles(), juce::StringArray ({ "C:\\P\\Q.aaxplugin\\Contents\\x64\\Q.aaxplugin", "C:\\D\\S\\Kicks\\K.wav" }));
    // objectNamed adds an object the first time and returns the same one afterwards: four calls
    // with two names leave two objects.
    EXPECT_EQ (record.objects.size(), 2u);
}

TEST (InstallRecord, TextKeepsEveryItemAndUnknownLinesAreSkipped)
{
    InstallRecord record;
    record.product = "Quorvex Light";
    record.version = "1.1.2";
    // Spaces, an ampersand, brackets and a letter outside ASCII have to survive the text form
    // unchanged.
    record.objectNamed ("Quorvex Light.vst3").files = { juce::String::fromUTF8 ("C:\\Program Files\\Common Files\\VST3\\Caf\xc3\xa9 & (x86).vst3") };
    record.objectNamed ("Samples").folders = { "C:\\ProgramData\\S" };
    record.objectNamed ("Samples").files = { "C:\\ProgramData\\S\\K.wav" };

    auto text = record.toText();
    // Windows line ends and an unknown kind of line are both fed in; neither may end up in a value
    // or stop the reading.
    auto back = InstallRecord::fromText (text.replace ("\n", "\r\n") + "comment\tfrom a later version\n");
    EXPECT_EQ (back.product, "Quorvex Light");
    EXPECT_EQ (back.version, "1.1.2");
    // Stops the test here if an object is missing, because the lines below index into the list.
    ASSERT_EQ (back.objects.size(), 2u);
    EXPECT_EQ (back.objects[0].files, record.objects[0].files);
    EXPECT_EQ (back.objects[1].folders, record.objects[1].folders);
    EXPECT_EQ (back.objects[1].files, record.objects[1].files);
    EXPECT_EQ (back.toText(), text);
}

TEST (InstallRecord, WhatAnEarlierInstallationLeftStaysRecordedUntilItIsGone)
{
    InstallRecord older;
    older.objectNamed ("AAX").folders = { "C:\\P\\Q.aaxplugin", "C:\\P\\Q.aaxplugin\\Old" };
    older.objectNamed ("AAX").files = { "C:\\P\\Q.aaxplugin\\Old\\Gone.txt", "C:\\P\\Q.aaxplugin\\Old\\Kept.txt" };
    older.objectNamed ("Samples").files = { "C:\\D\\K.wav" };

    // This run wrote the bundle's binary into folders that were already there.
    InstallRecord record;
    record.objectNamed ("AAX").files = { "C:\\P\\Q.aaxplugin\\Q.bin" };

    juce::StringArray onDisk { "C:\\P\\Q.aaxplugin", "C:\\P\\Q.aaxplugin\\Old", "C:\\P\\Q.aaxplugin\\Old\\Kept.txt", "C:\\D\\K.wav" };
    // The callback stands for the disk. Gone.txt is not in the list, so it is the one item of the
    // older record that drops out.
    record.keepWhatRemainsOf (older, [&onDisk] (const juce::String& path) { return onDisk.contains (path); });

    // This run's own file comes first, then what remains from before.
    EXPECT_EQ (record.objectNamed ("AAX").files,
               juce::StringArray ({ "C:\\P\\Q.aaxplugin\\Q.bin", "C:\\P\\Q.aaxplugin\\Old\\Kept.txt" }));
    // This run recorded no folders, so both come from the older record; losing them would leave
    // nobody to remove them.
    EXPECT_EQ (record.foldersDeepestFirst(), juce::StringArray ({ "C:\\P\\Q.aaxplugin\\Old", "C:\\P\\Q.aaxplugin" }));
    // Samples had no part in this run, yet its file is still on disk and so stays recorded.
    EXPECT_EQ (record.objectNamed ("Samples").files, juce::StringArray ({ "C:\\D\\K.wav" }));
}

TEST (InstallRecord, AnUpdateLeavesBehindWhatTheReplacedObjectsNoLongerHave)
{
    InstallRecord older;
    auto& aax = older.objectNamed ("AAX");
    aax.folders = { "C:\\P\\Q.aaxplugin", "C:\\P\\Q.aaxplugin\\Old", "C:\\P\\Q.aaxplugin\\Contents" };
    aax.files = { "C:\\P\\Q.aaxplugin\\Contents\\Q.bin", "C:\\P\\Q.aaxplugin\\Old\\Only in 1.txt" };
    older.objectNamed ("VST3").files = { "D:\\Chosen\\Q.vst3" };
    older.objectNamed ("Samples").files = { "C:\\D\\K.wav" };
    older.objectNamed ("Dropped").files = { "C:\\P\\Dropped.txt" };

    InstallRecord newer;
    // The first path differs from the older record's only in letter case, so it is the same file
    // and must not count as left behind.
    newer.objectNamed ("AAX").files = { "c:\\p\\q.aaxplugin\\contents\\q.bin", "C:\\P\\Q.aaxplugin\\Contents\\New.bin" };
    newer.objectNamed ("VST3").files = { "C:\\VST3\\Q.vst3" };   // moved to another folder

    // Rows: which objects count as written anew, then what is left behind (files; folders).
    struct Case
    {
        juce::StringArray replaced;
        juce::StringArray files, folders;
    };
    // Contents is listed as left although newer still has files in it, because newer recorded no
    // folders. A folder's place in the list therefore does not mean that it is empty. Dropped has
    // no entry in newer at all, so its file counts as left once the callback names it.
    const Case cases[] = {
        { { "AAX", "VST3", "Dropped" },
          { "C:\\P\\Q.aaxplugin\\Old\\Only in 1.txt", "D:\\Chosen\\Q.vst3", "C:\\P\\Dropped.txt" },
          { "C:\\P\\Q.aaxplugin\\Contents", "C:\\P\\Q.aaxplugin\\Old", "C:\\P\\Q.aaxplugin" } },
        // The VST3 failed this time (a file in use): what it had stays.
        { { "AAX", "Dropped" },
          { "C:\\P\\Q.aaxplugin\\Old\\Only in 1.txt", "C:\\P\\Dropped.txt" },
          { "C:\\P\\Q.aaxplugin\\Contents", "C:\\P\\Q.aaxplugin\\Old", "C:\\P\\Q.aaxplugin" } },
        // Samples not chosen this time: nothing of it is touched.
        { {}, {}, {} },
    };

    for (auto& c : cases)
    {
        // The callback decides by object name. Samples is in none of the rows, so K.wav never
        // appears.
        auto left = newer.leftBehindFrom (older, [&c] (const juce::String& name) { return c.replaced.contains (name); });
        EXPECT_EQ (left.files, c.files) << c.replaced.joinIntoString (",");
        EXPECT_EQ (left.folders, c.folders) << c.replaced.joinIntoString (",");
    }
}

TEST (InstallRecord, TheFolderAnObjectWentToIsKeptAcrossRuns)
{
    InstallRecord older;
    older.objectNamed ("VST3").installedTo = "D:/Chosen";
    older.objectNamed ("VST3").files = { "D:\\Chosen\\Q.vst3" };
    older.objectNamed ("AAX").installedTo = "C:/P";
    older.objectNamed ("AAX").files = { "C:\\P\\Q.aaxplugin" };

    // Goes through the text form first, so the folder has to be written and read as well as
    // merged.
    auto back = InstallRecord::fromText (older.toText());
    EXPECT_EQ (back.objectNamed ("VST3").installedTo, "D:/Chosen");

    // This run installed only the AAX, elsewhere: the VST3 keeps its folder while it stays.
    InstallRecord record;
    record.objectNamed ("AAX").installedTo = "E:/AAX";
    // Everything counts as still on disk. The AAX has a folder from this run, which wins over the
    // older C:/P; the VST3 has none and takes the older one.
    record.keepWhatRemainsOf (back, [] (const juce::String&) { return true; });
    EXPECT_EQ (record.objectNamed ("AAX").installedTo, "E:/AAX");
    EXPECT_EQ (record.objectNamed ("VST3").installedTo, "D:/Chosen");
}

// Each file's size and CRC-32 as written follow its line; a release that knows no such line reads
// the rest as before, and a record without them (an earlier release's) or with a damaged one
// knows no check for that file, which is never taken for another file's.
TEST (InstallRecord, EachFileKeepsItsSizeAndCrcAsWrittenAndOlderRecordsStillRead)
{
    InstallRecord record;
    record.objectNamed ("VST3").addFile ("C:\\V\\Q.vst3", SizeAndCrc { 1234, 0x0badf00d });
    record.objectNamed ("VST3").addFile ("C:\\V\\Unknown.txt", std::nullopt);

    auto text = record.toText();
    // The size is decimal and the CRC has eight hex digits, leading zero included. A file without
    // a check gets no "written" line.
    EXPECT_TRUE (text.contains ("file\tC:\\V\\Q.vst3\nwritten\t1234\t0badf00d\nfile\tC:\\V\\Unknown.txt\n")) << text;

    auto back = InstallRecord::fromText (text.replace ("\n", "\r\n"));
    EXPECT_EQ (back.writtenCheckOf ("C:\\V\\Q.vst3"), std::optional<SizeAndCrc> ({ 1234, 0x0badf00d }));
    EXPECT_FALSE (back.writtenCheckOf ("C:\\V\\Unknown.txt").has_value());
    EXPECT_EQ (back.toText(), text);

    // Q.vst3 first gets a damaged line, as 12x is not a number, and then a good one, which still
    // applies to it. The CRC after R.vst3 has one digit too few, so that file has no check and
    // must not inherit the one before it.
    auto older = InstallRecord::fromText ("product\tQ\nversion\t1.0\nobject\tVST3\nfile\tC:\\V\\Q.vst3\nwritten\t12x\t0badf00d\n"
                                          "written\t5\t0badf00d\nfile\tC:\\V\\R.vst3\nwritten\t5\tbadf00d\n");
    EXPECT_EQ (older.allFiles(), juce::StringArray ({ "C:\\V\\Q.vst3", "C:\\V\\R.vst3" }));
    EXPECT_EQ (older.writtenCheckOf ("C:\\V\\Q.vst3"), std::optional<SizeAndCrc> ({ 5, 0x0badf00d }));
    EXPECT_FALSE (older.writtenCheckOf ("C:\\V\\R.vst3").has_value()) << "seven hex digits";

    // What a file holds decides: its size, then its bytes; a folder in its place is not it.
    juce::TemporaryFile temp;
    ASSERT_TRUE (temp.getFile().replaceWithText ("vst3 1.0.0"));
    // The text is ten bytes long. 1.0.1 below has the same length, so only the CRC can tell it
    // apart; 1.0 has eight bytes and already differs in size.
    const SizeAndCrc asWritten { 10, zipCrc32 (0, "vst3 1.0.0", 10) };
    EXPECT_TRUE (isStillAsWritten (temp.getFile(), asWritten));
    ASSERT_TRUE (temp.getFile().replaceWithText ("vst3 1.0.1"));
    EXPECT_FALSE (isStillAsWritten (temp.getFile(), asWritten));
    ASSERT_TRUE (temp.getFile().replaceWithText ("vst3 1.0"));
    EXPECT_FALSE (isStillAsWritten (temp.getFile(), asWritten));
    // The file has to go first, since a folder cannot be created at a path that a file occupies.
    temp.getFile().deleteFile();
    ASSERT_TRUE (temp.getFile().createDirectory());
    EXPECT_FALSE (isStillAsWritten (temp.getFile(), asWritten));
    temp.getFile().deleteRecursively();
}
