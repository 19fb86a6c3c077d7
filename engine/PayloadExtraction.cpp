#include "PayloadExtraction.h"

namespace ZovAudio
{

PayloadArchive::PayloadArchive (std::unique_ptr<juce::MemoryBlock> joinedPayload)
    : payload (std::move (joinedPayload)),
      stream (payload->getData(), payload->getSize(), false),
      zip (stream),
      directory (ZipDirectory::read (stream))
{
}

bool PayloadArchive::isUnreadable() const
{
    return payload->getSize() > 0 && ! directory.directoryFound;
}

int PayloadArchive::indexOf (const juce::String& entryName) const
{
    return directory.indexOf (zip, entryName);
}

juce::String entryNameForObjectPath (const juce::String& objectPath)
{
    return objectPath.replaceCharacter ('/', '\\');
}

juce::Result unpackNestedZip (const juce::File& archive, juce::int64& bytesWritten)
{
    // Read from the file, not loaded: no second copy of the archive in memory.
    ZipDirectory directory;

    if (juce::FileInputStream in (archive); in.openedOk())
        directory = ZipDirectory::read (in);

    if (! directory.directoryFound)
        return juce::Result::fail ("Cannot read the archive " + archive.getFullPathName());

    juce::ZipFile nested (archive);
    auto destination = archive.getParentDirectory();
    WrittenPaths written;
    juce::int64 bytes = 0;

    for (int j = 0; j < nested.getNumEntries(); ++j)
    {
        auto result = writeZipEntry (nested, directory, j, destination, written, bytes);

        if (result.failed())
        {
            written.removeAll();   // no half-unpacked bundle; the archive itself stays
            return result;
        }
    }

    bytesWritten += bytes;
    archive.deleteFile();
    return juce::Result::ok();
}

ExtractedEntry extractEntry (juce::ZipFile& zip, const ZipDirectory& directory, int index, const juce::File& folder)
{
    ExtractedEntry extracted;
    auto* entry = directory.find (zip, index);
    extracted.installed = childForEntry (folder, entry != nullptr ? entry->name : zip.getEntry (index)->filename);

    WrittenPaths written;
    juce::int64 entryBytes = 0;
    extracted.result = writeZipEntry (zip, directory, index, folder, written, entryBytes);

    if (extracted.result.failed())
    {
        written.removeAll();
        return extracted;
    }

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
