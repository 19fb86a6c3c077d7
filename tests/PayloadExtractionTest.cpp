/*
 * Builds ZIP payloads in memory, opens them as a PayloadArchive and compares what extractEntry
 * leaves on disk with what it reports. The tests pick an entry by its index, extract it into a
 * temporary folder and look at the files as well as at the returned result. Some tests damage the
 * archive first, by changing bytes or by patching a record of its directory, and then expect an
 * error. Such damage has to be done before streamOf is called, because the stream keeps its own
 * copy of the bytes.
 */
#include <gtest/gtest.h>

#include "engine/Payload.h"
#include "engine/PayloadExtraction.h"
#include "ZipTestSupport.h"

using namespace ZovAudio;
using namespace ZovAudio::Testing;

namespace
{
// A random byte at every seventh position, starting with the first, breaks up a slow ramp (i /
// 100), so the content compresses but does not shrink to nothing. The same size and seed give the
// same bytes again, so a test can call this a second time for the expected content instead of
// keeping the first block.
juce::MemoryBlock bytes (int size, int seed)
{
    juce::MemoryBlock block ((size_t) size);
    juce::Random random (seed);
    for (int i = 0; i < size; ++i)
        block[i] = (char) (i % 7 == 0 ? random.nextInt (256) : i / 100);
    return block;
}

// The first name ends in a backslash and has no data, which makes it a folder entry: unpacking
// must create Resources although no file lies in it.
juce::MemoryBlock nestedBundle()
{
    return zipOf ({ { "N.bundle\\Contents\\Resources\\", {} },
                    { "N.bundle\\Contents\\x64\\N.bin", bytes (70000, 3) } });
}

// Holds one plain file, one file in a subfolder and one nested archive. Q.vst3 has to stay first,
// because the test that damages bytes in place counts on its data lying near the start of the
// payload.
juce::MemoryBlock samplePayload()
{
    return zipOf ({ { "Q.vst3", bytes (50000, 1) },
                    { "Sub\\Tool.dll", bytes (1000, 2) },
                    { "N.bundle.zip", nestedBundle() } });
}

// A resource table of two chunks, the way the build splits a payload.
struct TwoChunks
{
    // The second chunk starts at splitAt whatever is dropped, so dropFromFirst leaves a gap in the
    // joined bytes instead of moving the seam. It must not exceed splitAt, or the unsigned
    // subtraction wraps round to a huge size.
    TwoChunks (const juce::MemoryBlock& payload, size_t splitAt, size_t dropFromFirst, bool dropSecond)
        : first (payload.getData(), splitAt - dropFromFirst),
          second (static_cast<const char*> (payload.getData()) + splitAt, payload.getSize() - splitAt)
    {
        if (dropSecond)
            second.reset();
    }

    // The lookup captures this, so the object has to outlive the table and whatever still calls
    // the lookup.
    ResourceTable table()
    {
        return { names, files, 2, [this] (const char* name, int& size) -> const char* {
                    // The name is compared by its text, not by its pointer, and anything other
                    // than the first name gets the second chunk. A dropped chunk is an empty
                    // block, so it comes back as a null pointer with size 0, just as an unknown
                    // resource would.
                    auto& block = juce::String (name) == names[0] ? first : second;
                    size = (int) block.getSize();
                    return size > 0 ? static_cast<const char*> (block.getData()) : nullptr;
                } };
    }

    juce::MemoryBlock first, second;
    const char* names[2] = { "Payload_zip_zovChunk0", "Payload_zip_zovChunk1" };
    const char* files[2] = { "Payload.zip.zovChunk0", "Payload.zip.zovChunk1" };
};

// The true makes the stream copy the block, so a temporary such as the result of samplePayload()
// may be passed in and be gone before the archive is read.
std::unique_ptr<juce::InputStream> streamOf (const juce::MemoryBlock& zip)
{
    return std::make_unique<juce::MemoryInputStream> (zip, true);
}

// Compares the names exactly as the archive stores them, with their backslashes and letter case.
// It returns the first match, or -1 when there is none.
int indexOf (const juce::ZipFile& zip, const juce::String& name)
{
    for (int i = 0; i < zip.getNumEntries(); ++i)
        if (zip.getEntry (i)->filename == name)
            return i;
    return -1;
}
}

TEST (PayloadExtraction, EntriesLandInTheirFolderAndNestedZipsAreUnpackedAndRemoved)
{
    // The temporary name serves as a folder that does not exist yet, so extractEntry has to create
    // it. TemporaryFile deletes a file or an empty folder when it goes, but not a filled one,
    // hence the deleteRecursively at the end.
    juce::TemporaryFile temp;
    auto folder = temp.getFile();
    PayloadArchive archive (streamOf (samplePayload()));
    ASSERT_FALSE (archive.isUnreadable());

    EXPECT_EQ (entryNameForObjectPath ("Sub/Tool.dll"), "Sub\\Tool.dll");
    EXPECT_EQ (indexOf (archive.zip, entryNameForObjectPath ("sub/tool.dll")), -1);   // letter case counts

    auto vst = extractEntry (archive.zip, archive.directory, indexOf (archive.zip, "Q.vst3"), folder);
    EXPECT_TRUE (vst.result.wasOk()) << vst.result.getErrorMessage();
    EXPECT_EQ (vst.installed, folder.getChildFile ("Q.vst3"));
    EXPECT_EQ (vst.installedBytes, 50000);
    EXPECT_EQ (vst.installed.getSize(), 50000);

    auto tool = extractEntry (archive.zip, archive.directory, indexOf (archive.zip, "Sub\\Tool.dll"), folder);
    EXPECT_TRUE (tool.result.wasOk());
    EXPECT_TRUE (folder.getChildFile ("Sub/Tool.dll").existsAsFile());

    auto nested = extractEntry (archive.zip, archive.directory, indexOf (archive.zip, "N.bundle.zip"), folder);
    EXPECT_TRUE (nested.result.wasOk()) << nested.result.getErrorMessage();
    // For a nested archive, installed still names the archive's own path although the file is gone
    // after a good unpack. installedBytes counts the unpacked content, here the 70000 bytes of
    // N.bin, and not the size of the archive.
    EXPECT_EQ (nested.installed, folder.getChildFile ("N.bundle.zip"));
    EXPECT_FALSE (nested.installed.exists());
    EXPECT_EQ (nested.installedBytes, 70000);
    EXPECT_EQ (folder.getChildFile ("N.bundle/Contents/x64/N.bin").getSize(), 70000);
    EXPECT_TRUE (folder.getChildFile ("N.bundle/Contents/Resources").isDirectory());

    // Installing again overwrites what is there.
    EXPECT_TRUE (extractEntry (archive.zip, archive.directory, indexOf (archive.zip, "Q.vst3"), folder).result.wasOk());
    folder.deleteRecursively();
}

TEST (PayloadExtraction, WrittenFilesCarryTheTimeOfTheirEntry)
{
    // juce::Time counts months from 0, so these are 14 April 2021 and 1 November 2019. The two
    // archives get different years so that a file stamped with the wrong archive's time shows up.
    const juce::Time payloadTime (2021, 3, 14, 15, 9, 26), bundleTime (2019, 10, 1, 8, 0, 2);
    auto bundle = zipOf ({ { "N.bundle\\Contents\\x64\\N.bin", bytes (3000, 3) } }, bundleTime);
    PayloadArchive archive (streamOf (zipOf ({ { "Q.vst3", bytes (5000, 1) }, { "N.bundle.zip", bundle } }, payloadTime)));
    juce::TemporaryFile temp;
    auto folder = temp.getFile();

    for (int i = 0; i < archive.zip.getNumEntries(); ++i)
        ASSERT_TRUE (extractEntry (archive.zip, archive.directory, i, folder).result.wasOk());

    // The time on record in each archive (as the reader gives it), last written and last read alike.
    juce::MemoryInputStream bundleStream (bundle, false);
    // The reader refers to bundleStream, and the stream refers to bundle without copying it, so
    // both have to stay alive while entries are read.
    juce::ZipFile bundleZip (bundleStream);
    struct Case
    {
        const char* file;
        juce::Time time;
    };
    const Case cases[] = { { "Q.vst3", archive.zip.getEntry (0)->fileTime },
                           { "N.bundle/Contents/x64/N.bin", bundleZip.getEntry (0)->fileTime } };

    for (auto& c : cases)
    {
        // The files must not be opened before these checks, since reading a file can move its last
        // access time.
        auto file = folder.getChildFile (c.file);
        EXPECT_EQ (file.getLastModificationTime(), c.time) << c.file;
        EXPECT_EQ (file.getLastAccessTime(), c.time) << c.file;
    }

    // The loop above compares with what the reader returns, so it would also pass if both archives
    // had lost their times. The years tie those values to the times given to zipOf.
    EXPECT_EQ (cases[0].time.getYear(), payloadTime.getYear());
    EXPECT_EQ (cases[1].time.getYear(), bundleTime.getYear());   // the nested archive's own, not the payload's

    folder.deleteRecursively();
}

TEST (PayloadExtraction, AnEntryRepeatedInAFolderTheUnpackMadeEndsAsItsLastCopy)
{
    // The second, shorter copy lands over the first in a folder the unpack made itself: nothing
    // of the first may remain past its end.
    auto bundle = zipOf ({ { "N.bundle\\Contents\\N.bin", bytes (5000, 1) },
                           { "N.bundle\\Contents\\N.bin", bytes (100, 2) } });
    PayloadArchive archive (streamOf (zipOf ({ { "N.bundle.zip", bundle } })));
    juce::TemporaryFile temp;
    auto folder = temp.getFile();

    auto extracted = extractEntry (archive.zip, archive.directory, 0, folder);
    ASSERT_TRUE (extracted.result.wasOk()) << extracted.result.getErrorMessage();

    juce::MemoryBlock landed;
    ASSERT_TRUE (folder.getChildFile ("N.bundle/Contents/N.bin").loadFileAsData (landed));
    // Comparing the blocks compares their sizes too, so 4900 bytes left over from the first copy
    // would fail here even if the first 100 were right.
    EXPECT_EQ (landed, bytes (100, 2));
    folder.deleteRecursively();
}

TEST (PayloadExtraction, FilesOfEverySizeArriveWholeWhileTheNextAreInflated)
{
    // Sizes around the writer's block, more blocks than it holds in flight, and files enough for
    // it to write on a thread of its own.
    const int block = (int) FileWriter::blockSize;
    const int sizes[] = { 0, 1, block, block + 1, 2 * block + 5, 70000 };
    std::vector<std::pair<juce::String, juce::MemoryBlock>> files;
    juce::int64 total = 0;

    for (int i = 0; i < 20; ++i)
    {
        // The sizes repeat every six files and the folders every three: file 7 is one byte long
        // and is named Lib.bundle\F1\7.bin, while files 0, 6, 12 and 18 are empty. The index is
        // also the seed, which keeps files of equal size apart unless they are empty.
        auto size = sizes[i % juce::numElementsInArray (sizes)];
        files.push_back ({ "Lib.bundle\\F" + juce::String (i % 3) + "\\" + juce::String (i) + ".bin", bytes (size, i) });
        total += size;
    }

    PayloadArchive archive (streamOf (zipOf ({ { "Lib.bundle.zip", zipOf (files) } })));
    juce::TemporaryFile temp;
    auto folder = temp.getFile();

    auto extracted = extractEntry (archive.zip, archive.directory, 0, folder);
    ASSERT_TRUE (extracted.result.wasOk()) << extracted.result.getErrorMessage();
    EXPECT_EQ (extracted.installedBytes, total);

    for (auto& [name, data] : files)
    {
        juce::MemoryBlock landed;
        // loadFileAsData returns false for a missing file, so an empty entry that was never
        // created fails here instead of passing as an empty block.
        EXPECT_TRUE (childForEntry (folder, name).loadFileAsData (landed)) << name;
        EXPECT_TRUE (landed == data) << name;
    }

    folder.deleteRecursively();
}

TEST (PayloadExtraction, DamagedNestedZipFailsAndStaysOnDisk)
{
    auto broken = nestedBundle();
    broken.removeSection (100, 2000);   // the central directory survives, the data does not fit it
    // The broken bundle is wrapped after the damage, so the outer entry is intact and its checksum
    // fits. The failure therefore comes from the nested step, which nestedUnpackFailed has to say,
    // and the extracted archive stays where it was written.
    PayloadArchive archive (streamOf (zipOf ({ { "N.bundle.zip", broken } })));

    juce::TemporaryFile temp;
    auto extracted = extractEntry (archive.zip, archive.directory, 0, temp.getFile());
    EXPECT_TRUE (extracted.result.failed());
    EXPECT_TRUE (extracted.nestedUnpackFailed);
    EXPECT_TRUE (extracted.installed.existsAsFile());
    temp.getFile().deleteRecursively();
}

TEST (PayloadExtraction, TruncatedChunkIsReportedForEveryObject)
{
    auto payload = samplePayload();
    // The content holds some 17000 random bytes (7143 in Q.vst3 and 10000 in N.bin), which do not
    // compress, so half of the payload is well above the 4096 bytes that the first case drops.
    auto splitAt = payload.getSize() / 2;

    struct Case
    {
        const char* what;
        size_t dropFromFirst;
        bool dropSecond;
    };
    // A ZIP keeps its directory at the end. Losing the last chunk takes the directory away, while
    // shortening the first one leaves it in place but shifts the data behind the gap 4096 bytes
    // forward, so the recorded offsets no longer fit.
    const Case cases[] = {
        { "first chunk cut short", 4096, false },
        { "last chunk missing", 0, true },
    };

    for (auto& c : cases)
    {
        TwoChunks chunks (payload, splitAt, c.dropFromFirst, c.dropSecond);
        PayloadArchive archive (openPayload (chunks.table()));
        juce::TemporaryFile temp;

        // Either no directory can be read (the worker then reports every object as damaged)
        // or every entry fails its own extraction: nothing installs silently.
        bool everyEntryFails = true;

        // Once an entry succeeds, the && stops further extraction, because the answer can no
        // longer change.
        for (int i = 0; i < archive.zip.getNumEntries(); ++i)
            everyEntryFails = everyEntryFails && extractEntry (archive.zip, archive.directory, i, temp.getFile()).result.failed();

        // everyEntryFails starts as true and stays so when there is nothing to loop over. The
        // count keeps an archive that lists no entries from passing unless it also says that it is
        // unreadable.
        EXPECT_TRUE (archive.isUnreadable() || (archive.zip.getNumEntries() > 0 && everyEntryFails)) << c.what;
        temp.getFile().deleteRecursively();
    }

    // The same split without any loss has to join to the full length and open, which shows that
    // the failures above come from the missing bytes and not from the splitting.
    TwoChunks whole (payload, splitAt, 0, false);
    PayloadArchive intact (openPayload (whole.table()));
    EXPECT_EQ (intact.payload->getTotalLength(), (juce::int64) payload.getSize());
    EXPECT_FALSE (intact.isUnreadable());
    EXPECT_FALSE (PayloadArchive (streamOf ({})).isUnreadable());           // no payload is no damage
    EXPECT_FALSE (PayloadArchive (streamOf (zipOf ({}))).isUnreadable());   // nor an empty ZIP
}

TEST (PayloadExtraction, BytesDamagedInPlaceFailOnlyTheirOwnEntry)
{
    auto payload = samplePayload();
    // A local header is 30 bytes long and the name Q.vst3 adds 6, so offset 200 is past both.
    // Inverting the bits guarantees that each of the 64 bytes really changes.
    for (int i = 0; i < 64; ++i)
        payload[200 + i] = (char) ~payload[200 + i];   // inside the first entry's data

    PayloadArchive archive (streamOf (payload));
    juce::TemporaryFile temp;
    // The directory at the end is untouched, so all three entries are still listed and the damage
    // can only show when the data is read.
    ASSERT_EQ (archive.zip.getNumEntries(), 3);

    EXPECT_TRUE (extractEntry (archive.zip, archive.directory, indexOf (archive.zip, "Q.vst3"), temp.getFile()).result.failed());
    EXPECT_TRUE (extractEntry (archive.zip, archive.directory, indexOf (archive.zip, "Sub\\Tool.dll"), temp.getFile()).result.wasOk());
    temp.getFile().deleteRecursively();
}

TEST (PayloadExtraction, AnEntryThatFailsLeavesNothingAtItsDestination)
{
    struct Case
    {
        const char* what;
        juce::String entry;
        juce::MemoryBlock data;
        // Receives the entry's record in the ZIP directory and changes it in place. The last row
        // needs no change, because its name alone is the reason for the refusal.
        std::function<void (char* record)> damage;
        // A part of the expected message. It keeps a row from passing because the entry failed for
        // some other reason.
        const char* error;
    };
    // The Unix mode sits in the upper 16 bits of the attributes field: 0xa1ff is octal 0120777 and
    // 0x11a4 is octal 010644. The reparse point is marked in the lower half instead. For the size
    // rows the data stays as it is and the declared size is changed, to 1000 for 3 MiB of data and
    // to 6000 for 5000 bytes.
    const Case cases[] = {
        { "checksum mismatch", "Sub\\Q.vst3", bytes (50000, 1),
          [] (char* r) { putU32 (r + crcField, juce::ByteOrder::littleEndianInt (r + crcField) ^ 1); }, "is damaged" },
        { "far more data than its declared size", "Sub\\Q.vst3", juce::MemoryBlock (3 << 20, true),
          [] (char* r) { putU32 (r + sizeField, 1000); }, "is damaged" },
        { "less data than its declared size", "Sub\\Q.vst3", bytes (5000, 4),
          [] (char* r) { putU32 (r + sizeField, 6000); }, "is damaged" },
        { "symbolic link (Unix mode 0120777)", "Sub\\Link", juce::MemoryBlock ("../../../etc/passwd", 19),
          [] (char* r) { putU32 (r + attributesField, 0xa1ff0000u); }, "is a link or a special file" },
        { "Windows reparse point", "Sub\\Link", juce::MemoryBlock ("C:\\Windows", 10),
          [] (char* r) { putU32 (r + attributesField, 0x420); }, "is a link or a special file" },
        { "named pipe (Unix mode 010644)", "Sub\\Fifo", bytes (10, 5),
          [] (char* r) { putU32 (r + attributesField, 0x11a40000u); }, "is a link or a special file" },
        { "name leading outside", "..\\..\\Outside.dll", bytes (100, 6), [] (char*) {}, "outside the target directory" },
    };

    for (auto& c : cases)
    {
        auto payload = zipOf ({ { c.entry, c.data } });
        // The record points into payload itself, so the change below alters the archive that
        // streamOf copies afterwards.
        auto* record = directoryRecordOf (payload, c.entry);
        ASSERT_NE (record, nullptr) << c.what;
        c.damage (record);

        juce::TemporaryFile temp;
        // Plug-Ins does not exist beforehand, so a failed entry has to take back the folders it
        // created as well, Plug-Ins included.
        auto destination = temp.getFile().getChildFile ("Plug-Ins");
        PayloadArchive archive (streamOf (payload));
        ASSERT_EQ (archive.zip.getNumEntries(), 1) << c.what;

        auto extracted = extractEntry (archive.zip, archive.directory, 0, destination);
        EXPECT_TRUE (extracted.result.failed()) << c.what;
        EXPECT_TRUE (extracted.result.getErrorMessage().contains (c.error)) << c.what << ": " << extracted.result.getErrorMessage();
        EXPECT_FALSE (destination.exists()) << c.what << ": the folders made for the entry stay";
        EXPECT_FALSE (temp.getFile().getChildFile ("Outside.dll").exists()) << c.what;
        EXPECT_EQ (temp.getFile().findChildFiles (juce::File::findFilesAndDirectories, true).size(), 0) << c.what;
        temp.getFile().deleteRecursively();
    }
}

TEST (PayloadExtraction, FailedNestedUnpackTakesBackWhatItUnpacked)
{
    // The bundle's first files unpack (enough of them to be written on a thread of their own),
    // the last does not match its checksum.
    std::vector<std::pair<juce::String, juce::MemoryBlock>> files { { "N.bundle\\Contents\\Resources\\", {} } };
    for (int i = 0; i < 20; ++i)
        files.push_back ({ "N.bundle\\Contents\\Resources\\R" + juce::String (i) + ".txt", bytes (3000, i) });
    files.push_back ({ "N.bundle\\Contents\\x64\\A.bin", bytes (7000, 3) });
    files.push_back ({ "N.bundle\\Contents\\x64\\B.bin", bytes (9000, 4) });
    auto bundle = zipOf (files);
    auto* record = directoryRecordOf (bundle, "N.bundle\\Contents\\x64\\B.bin");
    ASSERT_NE (record, nullptr);
    // The checksum is changed in the bundle before it is wrapped, so the outer entry extracts
    // without complaint and the error comes up at the last file inside.
    putU32 (record + crcField, 0);

    juce::TemporaryFile temp;
    auto destination = temp.getFile();
    ASSERT_TRUE (destination.createDirectory().wasOk());
    // Taking back the unpack must be limited to what it created: N.bundle has to go, while this
    // file, already in the same destination, has to survive.
    ASSERT_TRUE (destination.getChildFile ("Earlier.vst3").replaceWithText ("installed before"));
    PayloadArchive archive (streamOf (zipOf ({ { "N.bundle.zip", bundle } })));

    auto extracted = extractEntry (archive.zip, archive.directory, 0, destination);
    EXPECT_TRUE (extracted.nestedUnpackFailed);
    EXPECT_TRUE (extracted.result.getErrorMessage().contains ("is damaged")) << extracted.result.getErrorMessage();
    EXPECT_FALSE (destination.getChildFile ("N.bundle").exists());   // not half a bundle
    EXPECT_TRUE (extracted.installed.existsAsFile());                // the archive stays, listed for the uninstaller
    EXPECT_TRUE (destination.getChildFile ("Earlier.vst3").existsAsFile());
    destination.deleteRecursively();
}

TEST (PayloadExtraction, FullDiskIsSaidAsSuchAndLeavesNoPartialFile)
{
    // Many small files, compressed to next to nothing: the disk fills while later files are
    // already inflated and handed over.
    std::vector<std::pair<juce::String, juce::MemoryBlock>> manyFiles;
    for (int i = 0; i < 40; ++i)
        manyFiles.push_back ({ "Lib.bundle\\Samples\\S" + juce::String (i) + ".wav", juce::MemoryBlock (100000, true) });

    struct Case
    {
        const char* what;
        juce::MemoryBlock payload;
        juce::StringArray leftAfterwards;
    };
    // The first file needs 3 MiB and the second archive 40 times 100000 bytes, about 4 million, on
    // a disk of 1048576. In the first row the folder Big has to go as well; in the second the
    // archive itself fits and stays, but nothing of Lib.bundle may remain.
    const Case cases[] = {
        { "one file larger than the disk", zipOf ({ { "Big\\Q.vst3", bytes (3 << 20, 7) } }), {} },
        { "a nested archive of more files than fit", zipOf ({ { "Lib.bundle.zip", zipOf (manyFiles) } }), { "Lib.bundle.zip" } },
    };

    for (auto& c : cases)
    {
        // A real full disk: a 1 MiB tmpfs as the destination (root can mount one; others skip).
        juce::TemporaryFile temp;
        auto mountPoint = temp.getFile();
        ASSERT_TRUE (mountPoint.createDirectory().wasOk());
        auto command = "mount -t tmpfs -o size=1m tmpfs '" + mountPoint.getFullPathName() + "' 2>/dev/null";

        // The empty mount point is removed before skipping, because GTEST_SKIP leaves the whole
        // test at once, including the cases still to come.
        if (std::system (command.toRawUTF8()) != 0)
        {
            mountPoint.deleteRecursively();
            GTEST_SKIP() << "mounting a small tmpfs is not allowed here";
        }

        PayloadArchive archive (streamOf (c.payload));
        auto extracted = extractEntry (archive.zip, archive.directory, 0, mountPoint);
        // The leftovers have to be listed before the unmount, since the files of a tmpfs vanish
        // with it. The mount point can only be deleted after that.
        juce::StringArray leftovers;
        for (auto& f : mountPoint.findChildFiles (juce::File::findFilesAndDirectories, true))
            leftovers.add (f.getRelativePathFrom (mountPoint));
        std::system (("umount '" + mountPoint.getFullPathName() + "'").toRawUTF8());
        mountPoint.deleteRecursively();

        EXPECT_TRUE (extracted.result.failed()) << c.what;
        EXPECT_TRUE (extracted.result.getErrorMessage().containsIgnoreCase ("no space")) << c.what << ": " << extracted.result.getErrorMessage();
        EXPECT_EQ (leftovers, c.leftAfterwards) << c.what << ": " << leftovers.joinIntoString (", ");
    }
}

TEST (PayloadExtraction, WhatIsOnDiskIsReportedForTheRecordANestedArchiveByWhatItUnpacked)
{
    juce::TemporaryFile temp;
    auto folder = temp.getFile();
    // Made before the extraction, so that the first row can tell a folder that was found from one
    // that was created.
    ASSERT_TRUE (folder.getChildFile ("Existing").createDirectory().wasOk());
    PayloadArchive archive (streamOf (zipOf ({ { "Existing\\Q.vst3", bytes (100, 1) },
                                               { "Made\\Deeper\\Tool.dll", bytes (100, 2) },
                                               { "Samples.zip", zipOf ({ { "Samples\\Kicks\\Kick.wav", bytes (500, 4) },
                                                                         { "Samples\\Read Me.txt", bytes (10, 5) },
                                                                         { "Loose.txt", bytes (10, 6) } }) },
                                               { "N.bundle.zip", nestedBundle() } })));

    struct Case
    {
        const char* entry;
        // shown is the short list for the user. The three files of Samples.zip collapse to Samples
        // and Loose.txt, whereas a plain entry is shown by its full path, Made/Deeper/Tool.dll,
        // and not by its top folder.
        juce::StringArray files, folders, shown;
    };
    const Case cases[] = {
        // A folder that was there before is not the installation's.
        { "Existing\\Q.vst3", { "Existing/Q.vst3" }, {}, { "Existing/Q.vst3" } },
        { "Made\\Deeper\\Tool.dll", { "Made/Deeper/Tool.dll" }, { "Made", "Made/Deeper" }, { "Made/Deeper/Tool.dll" } },
        // The archive is gone: its unpacked files and folders stand in its place, and what a user
        // looks for is what it unpacked at the top.
        { "Samples.zip", { "Samples/Kicks/Kick.wav", "Samples/Read Me.txt", "Loose.txt" }, { "Samples", "Samples/Kicks" }, { "Samples", "Loose.txt" } },
        { "N.bundle.zip", { "N.bundle/Contents/x64/N.bin" }, { "N.bundle", "N.bundle/Contents", "N.bundle/Contents/Resources", "N.bundle/Contents/x64" }, { "N.bundle" } },
    };

    // The arrays are compared element by element, so order counts: files come in the order of the
    // archive and a folder comes before the folders inside it.
    auto filesIn = [&folder] (const juce::StringArray& paths) {
        juce::Array<juce::File> files;
        for (auto& path : paths)
            files.add (folder.getChildFile (path));
        return files;
    };

    for (auto& c : cases)
    {
        auto extracted = extractEntry (archive.zip, archive.directory, indexOf (archive.zip, c.entry), folder);
        ASSERT_TRUE (extracted.result.wasOk()) << c.entry << ": " << extracted.result.getErrorMessage();
        EXPECT_EQ (extracted.files, filesIn (c.files)) << c.entry;
        EXPECT_EQ (extracted.folders, filesIn (c.folders)) << c.entry;
        EXPECT_EQ (extracted.shownPaths, filesIn (c.shown)) << c.entry;

        for (auto& file : extracted.files)
            EXPECT_TRUE (file.existsAsFile()) << file.getFullPathName();
    }
}

TEST (PayloadExtraction, ALinkPlantedInADestinationRefusesItsObjectAndNothingIsWrittenThroughIt)
{
    // Each row plants one link inside the destination before the object's entry is installed.
    struct Case
    {
        const char* what;
        const char* entry;
        const char* link;
        bool linkToFolder;
    };
    const Case cases[] = {
        { "a folder on the file's way", "Sub\\Tool.dll", "Sub", true },
        { "the file's own place", "Q.vst3", "Q.vst3", false },
        { "a folder of the nested archive", "N.bundle.zip", "N.bundle", true },
    };

    for (auto& c : cases)
    {
        juce::TemporaryFile destination, elsewhere;
        auto folder = destination.getFile();
        auto outside = elsewhere.getFile();
        ASSERT_TRUE (folder.createDirectory());
        ASSERT_TRUE (outside.createDirectory());
        auto outsideFile = outside.getChildFile ("kept.txt");
        ASSERT_TRUE (outsideFile.replaceWithText ("not the installer's"));

        auto link = folder.getChildFile (c.link);
        // createSymbolicLink is called on the target and takes the link to create as its argument,
        // so the link in the destination points to the folder or file outside.
        ASSERT_TRUE ((c.linkToFolder ? outside : outsideFile).createSymbolicLink (link, true)) << c.what;

        PayloadArchive archive (streamOf (samplePayload()));
        auto extracted = extractEntry (archive.zip, archive.directory, indexOf (archive.zip, c.entry), folder);

        EXPECT_TRUE (extracted.result.failed()) << c.what;
        // Both checks are needed: writing through a linked folder would add a file outside and
        // raise the count, while writing through a linked file would leave the count at 1 and
        // change the text.
        EXPECT_EQ (outside.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << c.what;
        EXPECT_EQ (outsideFile.loadFileAsString(), "not the installer's") << c.what;
        // The link must not be replaced by a real file or folder either; the object is refused and
        // the link stays as it was found.
        EXPECT_TRUE (link.isSymbolicLink()) << c.what;

        link.deleteFile();
        folder.deleteRecursively();
        outside.deleteRecursively();
    }
}
