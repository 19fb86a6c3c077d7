#include "ZipEntryWriter.h"
#include "RunFiles.h"
#include "EmptyFolders.h"
#include "StagedFiles.h"
#include "../model/EntryNameCheck.h"
#include "../platform/Platform.h"
#include "../platform/Disk.h"

namespace ZovAudio
{

juce::File WrittenPaths::placedPathOf (const juce::File& path) const
{
    if (wholeFolders != nullptr)
        if (auto placed = wholeFolders->placedPathOf (path); placed != path)
            return placed;

    return StagedFiles::targetForStaged (path);
}

juce::Result WrittenPaths::createFolder (const juce::File& folder)
{
    juce::Array<juce::File> missing;

    for (auto f = folder; ! Disk::exists (f) && f != f.getParentDirectory(); f = f.getParentDirectory())
        missing.insert (0, f);

    // A folder written whole has one journal line, as a staged item, for all it holds.
    auto isStagedWhole = [this] (const juce::File& f) { return wholeFolders != nullptr && wholeFolders->isStagedFolder (f); };
    auto isInsideWhole = [this] (const juce::File& f) { return wholeFolders != nullptr && wholeFolders->isInside (f); };

    for (auto& f : missing)
        if (! isInsideWhole (f))
            aboutToWrite (f, ! isStagedWhole (f));

    auto result = RunFiles::makeFolder (folder) ? juce::Result::ok() : juce::Result::fail ("not made");

    for (auto& f : missing)
    {
        if (! Disk::isFolder (f))
            continue;

        folders.add (f);

        // Marked as the run's own: only a folder with the mark is one an undo takes back.
        if (isStagedWhole (f))
        {
            auto opened = juce::Result::ok();
            auto mark = Platform::get().createFile (StagedFiles::markOf (f), opened);

            if (mark == nullptr || mark->close (juce::Time::getCurrentTime()).failed())
                result = juce::Result::fail (opened.getErrorMessage());
        }
    }

    return result.wasOk() ? result : juce::Result::fail ("Failed to create target folder: " + folder.getFullPathName());
}

void WrittenPaths::removeAll()
{
    for (int i = files.size(); --i >= 0;)
        RunFiles::remove (files.getReference (i));

    for (auto& target : ownWholeFolders)
    {
        RunFiles::remove (StagedFiles::markOf (StagedFiles::stagedFor (target)));
        wholeFolders->remove (target);
    }

    EmptyFolders::removeIfEmpty (folders);

    files.clear();
    folders.clear();
    readyFolders.clear();
    ownWholeFolders.clear();
}

juce::File childForEntry (const juce::File& folder, const juce::String& entryName)
{
    return folder.getChildFile (entryName.replaceCharacter ('\\', juce::File::getSeparatorChar()));
}

namespace
{
    bool isFolderEntry (const juce::String& name)
    {
        return name.endsWithChar ('/') || name.endsWithChar ('\\');
    }

    // The high half of the attributes holds a Unix mode when the archiving tool wrote one; the
    // low half the Windows attributes. Only plain files and folders pass.
    bool isFileOrFolder (const juce::ZipFile::ZipEntry& entry)
    {
        constexpr juce::uint32 unixRegular = 0x8, unixFolder = 0x4, windowsReparsePoint = 0x400;
        auto unixType = (entry.externalFileAttributes >> 28) & 0xf;
        return (unixType == 0 || unixType == unixRegular || unixType == unixFolder)
               && (entry.externalFileAttributes & windowsReparsePoint) == 0;
    }

    juce::Result inTheWay (const juce::File& staged)
    {
        return juce::Result::fail (StagedFiles::inTheWay (staged));
    }

    // A top-level folder of the extraction that is not there yet is written whole under its
    // staged name (see WholeFolders): `target` becomes its place in there. Into a folder that is
    // there, files are staged one by one.
    juce::Result placeInWholeFolder (juce::File& target, const juce::File& folder, bool isFolder, WrittenPaths& written,
                                     bool& inWholeFolder)
    {
        auto relative = namesBelow (target, folder);
        auto topName = relative.upToFirstOccurrenceOf (juce::File::getSeparatorString(), false, false);

        if (topName == relative && ! isFolder)
            return juce::Result::ok();   // a file at the top

        auto top = folder.getChildFile (topName);
        auto& whole = *written.getWholeFolders();
        auto staged = whole.stagedFolderOf (top);

        if (! staged.has_value())
        {
            if (Disk::exists (top) || Disk::isLink (top))
                return juce::Result::ok();

            // What an interrupted run left there the next run took away first.
            auto stagedFolder = StagedFiles::stagedFor (top);

            if (Disk::exists (stagedFolder) || Disk::isLink (stagedFolder))
                return inTheWay (stagedFolder);

            whole.add (top);
            written.startedWholeFolder (top);
            staged = stagedFolder;
        }

        target = top == target ? *staged : staged->getChildFile (namesBelow (target, top));
        inWholeFolder = true;
        return juce::Result::ok();
    }

    juce::Result damaged (const juce::String& name)
    {
        return juce::Result::fail ("The installer's data for " + name + " is damaged (size or checksum mismatch)");
    }

    // Inflates the entry into the writer's blocks, at most the size on record plus one byte: one
    // more byte already proves a lie. The CRC-32 and the size are taken on the bytes as they go
    // out; on a mismatch the writer drops the file.
    juce::Result handOverChecked (juce::InputStream& in, const ZipDirectory::Entry& expected, juce::Time fileTime,
                                  FileWriter& writer)
    {
        juce::int64 size = 0;
        juce::uint32 crc = 0;

        for (;;)
        {
            if (writer.hasFailed())
            {
                writer.abandonFile();
                return writer.finish();
            }

            size_t room = 0;
            auto* bytes = writer.makeRoom ((size_t) (expected.size - size + 1), room);
            auto n = in.read (bytes, (int) juce::jmin (room, (size_t) std::numeric_limits<int>::max()));

            if (n <= 0)
                break;

            size += n;

            if (size > expected.size)
            {
                writer.abandonFile();
                return damaged (expected.name);
            }

            crc = zipCrc32 (crc, bytes, (size_t) n);
            writer.write ((size_t) n);
        }

        if (size != expected.size || crc != expected.crc)
        {
            writer.abandonFile();
            return damaged (expected.name);
        }

        writer.endFile (fileTime);
        return juce::Result::ok();
    }
}

juce::Result writeZipEntry (juce::ZipFile& zip, const ZipDirectory& directory, int index, const juce::File& folder,
                            WrittenPaths& written, FileWriter& writer, juce::int64& bytesWritten)
{
    auto& entry = *zip.getEntry (index);
    auto* expected = directory.find (zip, index);

    if (expected == nullptr)
        return juce::Result::fail ("The installer's data for " + entry.filename + " has no checksum on record");

    auto name = expected->name;

    if (name.isEmpty())
        return juce::Result::ok();

    // From the text first: a name such as "C:x" is a path of its own to juce::File, and the
    // look at its parents below would never end.
    if (auto problem = entryNameProblem (name); problem.isNotEmpty())
        return juce::Result::fail ("Entry " + name + " is outside the target directory: it " + problem);

    auto target = childForEntry (folder, name);

    if (! target.isAChildOf (folder))
        return juce::Result::fail ("Entry " + name + " is outside the target directory");

    if (! isFileOrFolder (entry))
        return juce::Result::fail ("The entry " + name + " is a link or a special file: only files and folders are installed");

    bool inWholeFolder = false;

    if (written.isStaging() && written.getWholeFolders() != nullptr)
    {
        auto placed = placeInWholeFolder (target, folder, isFolderEntry (name), written, inWholeFolder);

        if (placed.failed())
            return placed;
    }

    // A folder this extraction already made ready holds the next file too without a second look
    // (under Wine every look at a path costs a lookup of each folder on its way).
    auto parent = target.getParentDirectory();
    const bool parentReady = written.isReadyFolder (parent);

    // A link or junction planted in a folder the installer writes to must not redirect its
    // writes (the platform also finds a link that Wine does not report as one).
    if (! parentReady && Platform::get().leadsThroughLink (folder, parent))
        return juce::Result::fail ("Parent directory leads through symlink for target file: " + target.getFullPathName());

    if (isFolderEntry (name))
        return written.createFolder (target);

    if (! parentReady)
    {
        if (auto made = written.createFolder (parent); made.failed())
            return made;

        written.folderReady (parent);
    }

    std::unique_ptr<juce::InputStream> in (zip.createStreamForEntry (index));

    if (in == nullptr)
        return juce::Result::fail ("Failed to open the zip file for reading");

    // A link in the entry's place is refused, as one on its way is: removing it is not safe
    // everywhere (Wine removes what a link to a file points to). A folder this extraction made
    // holds nothing but what it wrote there itself, never a link, so that look is spared.
    const bool folderWasThere = ! written.madeFolder (parent);

    if (folderWasThere && Platform::get().leadsThroughLink (parent, target))
        return juce::Result::fail ("The target file is a link: " + target.getFullPathName());

    // Staged, the file goes beside its target under a name only the run uses: what an
    // interrupted run left there the next run took away first, so anything there now is not the
    // installer's and stays as it is.
    auto writtenAs = target;

    if (inWholeFolder)
    {
        // Only this run writes in there: a name taken is an entry repeated.
        writer.beginFile (target, written.queueFile (target));
    }
    else if (written.isStaging())
    {
        auto staged = StagedFiles::stagedFor (target);
        const bool repeated = written.queueFile (staged);

        if (folderWasThere && ! repeated && (Disk::exists (staged) || Disk::isLink (staged)))
            return inTheWay (staged);

        written.aboutToWrite (staged, false);
        writer.beginFile (staged, repeated);
        writtenAs = staged;
    }
    else
    {
        const bool repeated = written.queueFile (target);
        writer.beginFile (target, folderWasThere || repeated);
    }
    auto result = handOverChecked (*in, *expected, entry.fileTime, writer);

    if (result.wasOk())
    {
        bytesWritten += expected->size;
        written.fileChecked (writtenAs, { expected->size, expected->crc });
    }

    return result;
}

void WrittenPaths::finishWriting (FileWriter& writer, juce::Result& result)
{
    auto written = writer.finish();

    for (auto& file : writer.takeWrittenFiles())
        fileWritten (file);

    // The writer's failure comes from this entry or an earlier one: it is the first.
    if (written.failed())
        result = written;
}

}   // namespace ZovAudio
