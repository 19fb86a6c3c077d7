#include "PayloadExtraction.h"
#include "RunFiles.h"
#include "StagedFiles.h"
#include "../platform/Disk.h"

namespace ZovAudio
{

// Members are initialised in the order they are declared: `payload` has to stay first, since
// `directory` and `zip` both read from it, and it is destroyed last, after the `zip` that refers
// to it.
PayloadArchive::PayloadArchive (std::unique_ptr<juce::InputStream> payloadStream)
    : payload (std::move (payloadStream)),
      directory (ZipDirectory::read (*payload)),
      zip (*payload)
{
}

bool PayloadArchive::isUnreadable() const
{
    // An empty payload does not count as unreadable: with a length of 0 this is false.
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
        auto in = Disk::openForReading (archive);
        auto directory = in != nullptr ? ZipDirectory::read (*in) : ZipDirectory();

        if (! directory.directoryFound)
            return juce::Result::fail ("Cannot read the archive " + archive.getFullPathName());

        juce::ZipFile nested (*in);

        juce::int64 total = 0;

        for (auto& entry : directory.entries)
            total += entry.size;

        FileWriter writer (FileWriter::modeFor (nested.getNumEntries(), total));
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

        // Climbs from a path to its ancestor directly in `folder`: with "C:\VST3" as the folder,
        // "C:\VST3\Synth.vst3\Contents\a.dll" gives "C:\VST3\Synth.vst3". The folder itself, or a
        // path outside it, stops the climb at once and is dropped by the check after it.
        auto add = [&] (juce::File path) {
            while (path.getParentDirectory() != folder && path.isAChildOf (folder))
                path = path.getParentDirectory();

            if (path.getParentDirectory() == folder)
                top.addIfNotAlreadyThere (path);
        };

        for (auto& f : unpacked.getFolders())
            add (unpacked.placedPathOf (f));

        for (auto& f : unpacked.getFiles())
            add (unpacked.placedPathOf (f));

        return top;
    }
}

juce::Result unpackNestedZip (const juce::File& archive, juce::int64& bytesWritten, WrittenPaths& written)
{
    // Counted apart, so that the caller's `bytesWritten` is left as it was when unpacking fails.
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
    juce::Array<juce::File> placedPathsOf (const WrittenPaths& written, const juce::Array<juce::File>& paths)
    {
        juce::Array<juce::File> placed;

        for (auto& path : paths)
            placed.add (written.placedPathOf (path));

        return placed;
    }

    std::vector<std::optional<SizeAndCrc>> checksOf (const WrittenPaths& written, const juce::Array<juce::File>& paths)
    {
        std::vector<std::optional<SizeAndCrc>> checks;

        for (auto& path : paths)
            checks.push_back (written.checkOf (path));

        return checks;
    }

    // What the swap of a staged extraction puts in place: the files staged one by one, and the
    // folders it started writing whole.
    void noteSwapTargets (ExtractedEntry& extracted, const WrittenPaths& written)
    {
        auto* whole = written.getWholeFolders();

        for (auto& file : written.getFiles())
            if (whole == nullptr || ! whole->isInside (file))
                extracted.swapTargets.add ({ written.placedPathOf (file), false, false, {} });

        for (auto& folder : written.getOwnWholeFolders())
            extracted.swapTargets.add ({ folder, false, true, {} });
    }
}

ExtractedEntry extractEntry (juce::ZipFile& zip, const ZipDirectory& directory, int index, const juce::File& folder, bool staged,
                             const WrittenPaths::Witness& witness, WholeFolders* wholeFolders)
{
    ExtractedEntry extracted;
    auto* entry = directory.find (zip, index);
    extracted.installed = childForEntry (folder, entry != nullptr ? entry->name : zip.getEntry (index)->filename);

    WrittenPaths written;
    written.writeStaged (staged);
    written.tellBeforeWriting (witness);
    juce::int64 entryBytes = 0;

    {
        FileWriter writer (FileWriter::modeFor (1, entry != nullptr ? entry->size : 0));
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
        extracted.files = placedPathsOf (written, written.getFiles());
        extracted.checks = checksOf (written, written.getFiles());
        extracted.shownPaths.add (extracted.installed);

        if (staged)
            noteSwapTargets (extracted, written);

        return extracted;
    }

    WrittenPaths unpacked;
    unpacked.writeStaged (staged);
    unpacked.tellBeforeWriting (witness);
    unpacked.stageFoldersWhole (staged ? wholeFolders : nullptr);
    extracted.result = unpackNestedZip (staged ? StagedFiles::stagedFor (extracted.installed) : extracted.installed,
                                        extracted.installedBytes, unpacked);
    extracted.nestedUnpackFailed = extracted.result.failed();

    if (extracted.nestedUnpackFailed)
    {
        extracted.files = placedPathsOf (written, written.getFiles());   // the archive, kept for a look
        extracted.checks = checksOf (written, written.getFiles());

        if (staged)
            noteSwapTargets (extracted, written);

        extracted.shownPaths.add (extracted.installed);
        return extracted;
    }

    extracted.files = placedPathsOf (unpacked, unpacked.getFiles());
    extracted.checks = checksOf (unpacked, unpacked.getFiles());
    extracted.folders.addArray (placedPathsOf (unpacked, unpacked.getFolders()));
    extracted.shownPaths = topLevelOf (unpacked, extracted.installed.getParentDirectory());

    if (staged)
        noteSwapTargets (extracted, unpacked);

    return extracted;
}

}   // namespace ZovAudio
