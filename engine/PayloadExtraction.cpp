#include "PayloadExtraction.h"

namespace ZovAudio
{

PayloadArchive::PayloadArchive (std::unique_ptr<juce::MemoryBlock> joinedPayload)
    : payload (std::move (joinedPayload)),
      stream (payload->getData(), payload->getSize(), false),
      zip (stream)
{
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
    juce::int64 bytesOfFileEntry (const juce::ZipFile& zip, int index)
    {
        auto* entry = zip.getEntry (index);
        auto name = entry->filename;
        return name.endsWithChar ('/') || name.endsWithChar ('\\') ? 0 : entry->uncompressedSize;
    }
}

juce::Result unpackNestedZip (const juce::File& archive, juce::int64& bytesWritten)
{
    // The file is read through a buffered stream: no second copy of the archive in memory.
    juce::ZipFile nested (archive);
    auto destination = archive.getParentDirectory();

    for (int j = 0; j < nested.getNumEntries(); ++j)
    {
        auto result = nested.uncompressEntry (j, destination, true);

        if (result.failed())
            return result;

        bytesWritten += bytesOfFileEntry (nested, j);
    }

    archive.deleteFile();
    return juce::Result::ok();
}

ExtractedEntry extractEntry (juce::ZipFile& zip, int index, const juce::File& folder)
{
    ExtractedEntry extracted;
    auto entryName = zip.getEntry (index)->filename;
    extracted.installed = childForEntry (folder, entryName);
    extracted.result = zip.uncompressEntry (index, folder, true);

    if (extracted.result.failed())
        return extracted;

    if (extracted.installed.getFileExtension() != ".zip")
    {
        extracted.installedBytes = bytesOfFileEntry (zip, index);
        return extracted;
    }

    extracted.result = unpackNestedZip (extracted.installed, extracted.installedBytes);
    extracted.nestedUnpackFailed = extracted.result.failed();
    return extracted;
}

} // namespace ZovAudio
