#include "PayloadExtraction.h"

namespace ZovAudio
{

PayloadArchive::PayloadArchive (std::unique_ptr<juce::MemoryBlock> joinedPayload)
    : payload (std::move (joinedPayload)),
      stream (payload->getData(), payload->getSize(), false),
      zip (stream),
      checksums (ZipChecksums::read (stream))
{
}

bool PayloadArchive::isUnreadable() const
{
    return payload->getSize() > 0 && ! checksums.directoryFound;
}

juce::String entryNameForObjectPath (const juce::String& objectPath)
{
    return objectPath.replaceCharacter ('/', '\\');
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

    // Writes one entry, then reads the file back against the size and CRC-32 on record.
    juce::Result writeVerifiedEntry (juce::ZipFile& zip, const ZipChecksums& checksums, int index,
                                     const juce::File& folder, juce::int64& bytesWritten)
    {
        auto name = zip.getEntry (index)->filename;
        auto result = zip.uncompressEntry (index, folder, true);

        if (result.failed() || isFolderEntry (name))
            return result;

        auto* expected = checksums.find (index, name);

        if (expected == nullptr)
            return juce::Result::fail ("The installer's data for " + name + " has no checksum on record");

        result = verifyWrittenFile (childForEntry (folder, name), *expected);

        if (result.wasOk())
            bytesWritten += expected->size;

        return result;
    }
}

juce::Result unpackNestedZip (const juce::File& archive, juce::int64& bytesWritten)
{
    // Read from the file, not loaded: no second copy of the archive in memory.
    ZipChecksums checksums;

    if (juce::FileInputStream in (archive); in.openedOk())
        checksums = ZipChecksums::read (in);

    if (! checksums.directoryFound)
        return juce::Result::fail ("Cannot read the archive " + archive.getFullPathName());

    juce::ZipFile nested (archive);
    auto destination = archive.getParentDirectory();

    for (int j = 0; j < nested.getNumEntries(); ++j)
    {
        auto result = writeVerifiedEntry (nested, checksums, j, destination, bytesWritten);

        if (result.failed())
            return result;
    }

    archive.deleteFile();
    return juce::Result::ok();
}

ExtractedEntry extractEntry (juce::ZipFile& zip, const ZipChecksums& checksums, int index, const juce::File& folder)
{
    ExtractedEntry extracted;
    extracted.installed = childForEntry (folder, zip.getEntry (index)->filename);

    juce::int64 entryBytes = 0;
    extracted.result = writeVerifiedEntry (zip, checksums, index, folder, entryBytes);

    if (extracted.result.failed())
        return extracted;

    if (extracted.installed.getFileExtension() != ".zip")
    {
        extracted.installedBytes = entryBytes;
        return extracted;
    }

    extracted.result = unpackNestedZip (extracted.installed, extracted.installedBytes);
    extracted.nestedUnpackFailed = extracted.result.failed();
    return extracted;
}

} // namespace ZovAudio
