/*
 * Checks the record of what an installation put on the machine, using paths as plain strings and a
 * callback in place of the disk. A record is filled per object, written to text and read back,
 * then compared with an older one in two ways: keepWhatRemainsOf carries over what is still there,
 * and leftBehindFrom picks out what the replaced objects no longer have.
 */
#include <gtest/gtest.h>

#include "engine/InstallRecord.h"

using namespace ZovAudio;

TEST (InstallRecord, FoldersComeDeepestFirstAndEachItemOnce)
{
    InstallRecord record;
    record.objectNamed ("AAX").folders = { "C:\\P\\Q.aaxplugin", "C:\\P\\Q.aaxplugin\\Contents", "C:\\P\\Q.aaxplugin\\Contents\\x64" };
    record.objectNamed ("AAX").files = { "C:\\P\\Q.aaxplugin\\Contents\\x64\\Q.aaxplugin" };
    record.objectNamed ("Samples").folders = { "C:\\D\\S", "C:\\D\\S\\Kicks" };
    // The second path is the AAX binary again in lower case, so the duplicate spans two objects;
    // the spelling recorded first is the one that stays.
    record.objectNamed ("Samples").files = { "C:\\D\\S\\Kicks\\K.wav", "c:\\p\\q.aaxplugin\\contents\\x64\\q.aaxplugin" };

    // A folder can be removed only once it is empty, so each child must precede its parent. Depth
    // is not compared across objects: Q.aaxplugin, two levels down, comes before Kicks, three
    // levels down.
    EXPECT_EQ (record.foldersDeepestFirst(),
               juce::StringArray ({ "C:\\P\\Q.aaxplugin\\Contents\\x64", "C:\\P\\Q.aaxplugin\\Contents", "C:\\P\\Q.aaxplugin",
                                    "C:\\D\\S\\Kicks", "C:\\D\\S" }));
    // Windows names ignore letter case: one file, however it is spelt.
    EXPECT_EQ (record.allFiles(), juce::StringArray ({ "C:\\P\\Q.aaxplugin\\Contents\\x64\\Q.aaxplugin", "C:\\D\\S\\Kicks\\K.wav" }));
    // Asking for a name again gives the same entry: four calls, two objects.
    EXPECT_EQ (record.objects.size(), 2u);
}

TEST (InstallRecord, TextKeepsEveryItemAndUnknownLinesAreSkipped)
{
    InstallRecord record;
    record.product = "Quorvex Light";
    record.version = "1.1.2";
    // The two bytes c3 a9 are one character in UTF-8, so this path also checks that text beyond
    // ASCII survives the round trip.
    record.objectNamed ("Quorvex Light.vst3").files = { juce::String::fromUTF8 ("C:\\Program Files\\Common Files\\VST3\\Caf\xc3\xa9 & (x86).vst3") };
    record.objectNamed ("Samples").folders = { "C:\\ProgramData\\S" };
    record.objectNamed ("Samples").files = { "C:\\ProgramData\\S\\K.wav" };

    auto text = record.toText();
    auto back = InstallRecord::fromText (text.replace ("\n", "\r\n") + "comment\tfrom a later version\n");
    EXPECT_EQ (back.product, "Quorvex Light");
    EXPECT_EQ (back.version, "1.1.2");
    ASSERT_EQ (back.objects.size(), 2u);
    EXPECT_EQ (back.objects[0].files, record.objects[0].files);
    EXPECT_EQ (back.objects[1].folders, record.objects[1].folders);
    EXPECT_EQ (back.objects[1].files, record.objects[1].files);
    // Equal text shows that neither the carriage returns nor the unknown line ended up in a field.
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

    // Gone.txt is missing here and must drop out of the record. Q.bin is missing too but must
    // stay, because what this run wrote does not depend on the lookup.
    juce::StringArray onDisk { "C:\\P\\Q.aaxplugin", "C:\\P\\Q.aaxplugin\\Old", "C:\\P\\Q.aaxplugin\\Old\\Kept.txt", "C:\\D\\K.wav" };
    record.keepWhatRemainsOf (older, [&onDisk] (const juce::String& path) { return onDisk.contains (path); });

    EXPECT_EQ (record.objectNamed ("AAX").files,
               juce::StringArray ({ "C:\\P\\Q.aaxplugin\\Q.bin", "C:\\P\\Q.aaxplugin\\Old\\Kept.txt" }));
    EXPECT_EQ (record.foldersDeepestFirst(), juce::StringArray ({ "C:\\P\\Q.aaxplugin\\Old", "C:\\P\\Q.aaxplugin" }));
    // This run recorded nothing for Samples, so the object comes over from the older record.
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
    // The first path is the older Q.bin in other letter case, so it counts as still present and is
    // not left behind.
    newer.objectNamed ("AAX").files = { "c:\\p\\q.aaxplugin\\contents\\q.bin", "C:\\P\\Q.aaxplugin\\Contents\\New.bin" };
    newer.objectNamed ("VST3").files = { "C:\\VST3\\Q.vst3" };   // moved to another folder

    // Rows: which objects count as written anew, then what is left behind (files; folders).
    struct Case
    {
        juce::StringArray replaced;
        juce::StringArray files, folders;
    };
    // Contents is listed although the newer record has files in it, so being listed does not mean
    // that a folder is empty. Samples is in no row's replaced list, so K.wav never shows up.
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
        // The callback decides, not the newer record: Dropped is absent from that record yet its
        // file is left behind, while in the second row VST3 is present and its old file is not
        // reported.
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

    // Goes through the text form, as between two runs, so installedTo has to be written and read
    // as well.
    auto back = InstallRecord::fromText (older.toText());
    EXPECT_EQ (back.objectNamed ("VST3").installedTo, "D:/Chosen");

    // This run installed only the AAX, elsewhere: the VST3 keeps its folder while it stays.
    InstallRecord record;
    record.objectNamed ("AAX").installedTo = "E:/AAX";
    // The callback says that everything still exists, yet the older C:/P must not overwrite the
    // folder this run chose for the AAX.
    record.keepWhatRemainsOf (back, [] (const juce::String&) { return true; });
    EXPECT_EQ (record.objectNamed ("AAX").installedTo, "E:/AAX");
    EXPECT_EQ (record.objectNamed ("VST3").installedTo, "D:/Chosen");
}
