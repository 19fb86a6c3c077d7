#include "PayloadExtraction.h"
#include "RunFiles.h"
#include "StagedFiles.h"

namespace ZovAudio
{

PayloadArchive::PayloadArchive (std::unique_ptr<juce::InputStream> payloadStream)
    : payload (std::move (payloadStream)),
      directory (ZipDirectory::read (*payload)),
      zip (*payload)
{
}

bool PayloadArchive::isUnreadable() const
{
    return payload->getTotalLength() > 0 && ! directory.directoryFound;
}

int PayloadArchive::indexOf (const juce::String& entryName) const
{
    return directory.indexOf (zip, entryName);
}

juce::String entryNameForObjectPath (const juce::String& objectPath)
{
    return objectPath.replaceCharacter ('/', '\\');
}

namespace
{
    // Every entry of an archive into `destination`, stopping at the first failure. The archive is
    // opened once, for its directory and all of its entries: read from the file, not loaded, so
    // there is no second copy of it in memory.
    juce::Result unpackAll (const juce::File& archive, const juce::File& destination, WrittenPaths& written,
                            juce::int64& bytes)
    {
        juce::FileInputStream in (archive);
        auto directory = in.openedOk() ? ZipDirectory::read (in) : ZipDirectory();

        if (! directory.directoryFound)
            return juce::Result::fail ("Cannot read the archive " + archive.getFullPathName());

        juce::ZipFile nested (in);

        // A thread for the writing pays off over many files; a bundle of a binary and its
        // folders is done before the thread would have started.
        constexpr int entriesWorthAThread = 16;
        FileWriter writer (nested.getNumEntries() >= entriesWorthAThread ? FileWriter::Mode::onItsOwnThread
                                                                         : FileWriter::Mode::inCallingThread);
        auto result = juce::Result::ok();

        for (int j = 0; j < nested.getNumEntries() && result.wasOk() && ! writer.hasFailed(); ++j)
            result = writeZipEntry (nested, directory, j, destination, written, writer, bytes);

        written.finishWriting (writer, result);
        return result;
    }
}

namespace
{
    // The files and folders directly in `folder` that an unpack wrote or made, or that hold what
    // it wrote, in the order they first appear.
    juce::Array<juce::File> topLevelOf (const WrittenPaths& unpacked, const juce::File& folder)
    {
        juce::Array<juce::File> top;

        auto add = [&] (juce::File path) {
            while (path.getParentDirectory() != folder && path.isAChildOf (folder))
                path = path.getParentDirectory();

            if (path.getParentDirectory() == folder)
                top.addIfNotAlreadyThere (path);
        };

        for (auto& f : unpacked.getFolders())
            add (f);

        for (auto& f : unpacked.getFiles())
            add (StagedFiles::targetForStaged (f));

        return top;
    }
}

juce::Result unpackNestedZip (const juce::File& archive, juce::int64& bytesWritten, WrittenPaths& written)
{
    juce::int64 bytes = 0;
    auto result = unpackAll (archive, archive.getParentDirectory(), written, bytes);

    if (result.failed())
    {
        written.removeAll();   // no half-unpacked bundle; the archive itself stays
        return result;
    }

    bytesWritten += bytes;
    RunFiles::remove (archive);
    return juce::Result::ok();
}

namespace
{
    juce::Array<juce::File> targetsOf (const juce::Array<juce::File>& written)
    {
        juce::Array<juce::File> targets;

        for (auto& file : written)
            targets.add (StagedFiles::targetForStaged (file));

        return targets;
    }
}

ExtractedEntry extractEntry (juce::ZipFile& zip, const ZipDirectory& directory, int index, const juce::File& folder, bool staged,
                             const WrittenPaths::Witness& witness)
{
    ExtractedEntry extracted;
    auto* entry = directory.find (zip, index);
    extracted.installed = childForEntry (folder, entry != nullptr ? entry->name : zip.getEntry (index)->filename);

    WrittenPaths written;
    written.writeStaged (staged);
    written.tellBeforeWriting (witness);
    juce::int64 entryBytes = 0;

    {
        FileWriter writer (FileWriter::Mode::inCallingThread);
        extracted.result = writeZipEntry (zip, directory, index, folder, written, writer, entryBytes);
        written.finishWriting (writer, extracted.result);
    }

    if (extracted.result.failed())
    {
        written.removeAll();
        return extracted;
    }

    extracted.folders = written.getFolders();

    if (extracted.installed.getFileExtension() != ".zip")
    {
        extracted.installedBytes = entryBytes;
        extracted.files = targetsOf (written.getFiles());
        extracted.shownPaths.add (extracted.installed);
        return extracted;
    }

    WrittenPaths unpacked;
    unpacked.writeStaged (staged);
    unpacked.tellBeforeWriting (witness);
    extracted.result = unpackNestedZip (staged ? StagedFiles::stagedFor (extracted.installed) : extracted.installed,
                                        extracted.installedBytes, unpacked);
    extracted.nestedUnpackFailed = extracted.result.failed();

    if (extracted.nestedUnpackFailed)
    {
        extracted.files = targetsOf (written.getFiles());   // the archive, kept for a look
        extracted.shownPaths.add (extracted.installed);
        return extracted;
    }

    extracted.files = targetsOf (unpacked.getFiles());
    extracted.folders.addArray (unpacked.getFolders());
    extracted.shownPaths = topLevelOf (unpacked, extracted.installed.getParentDirectory());
    return extracted;
}

} // namespace ZovAudio
