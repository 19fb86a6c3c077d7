/*
 * Works out whether each volume has room for what a run writes to it, and words the message for
 * one that has not. An object's size is its entry in the payload's directory plus, for a nested
 * archive, the unpacked size from a table. Folder and byte pairs are then summed per volume and
 * set against the free space there.
 */
#include "SpaceCheck.h"
#include "../platform/Platform.h"
#include "BinaryData.h"

namespace ZovAudio
{

std::map<juce::String, juce::int64> readNestedArchiveSizes (const juce::String& table)
{
    std::map<juce::String, juce::int64> sizes;

    // The last tab splits the line, so a name may hold tabs itself; a repeated name keeps its last
    // size.
    for (auto& line : juce::StringArray::fromLines (table))
        if (line.containsChar ('\t'))
            sizes[line.upToLastOccurrenceOf ("\t", false, false)] = line.fromLastOccurrenceOf ("\t", false, false).getLargeIntValue();

    return sizes;
}

std::map<juce::String, juce::int64> embeddedNestedArchiveSizes()
{
    return readNestedArchiveSizes (juce::String::fromUTF8 (BinaryData::PayloadSizes_txt, BinaryData::PayloadSizes_txtSize));
}

std::map<juce::String, juce::int64> bytesPerObject (PayloadArchive& archive, const juce::Array<ManifestObject>& objects,
                                                    const std::map<juce::String, juce::int64>& nestedSizes)
{
    std::map<juce::String, juce::int64> bytes;

    for (auto& object : objects)
    {
        auto name = entryNameForObjectPath (object.objectPath);
        auto index = archive.indexOf (name);

        // A nested archive counts twice, packed and unpacked, since both are written.
        if (auto* entry = index >= 0 ? archive.directory.find (archive.zip, index) : nullptr)
            bytes[object.objectName] = entry->size + (nestedSizes.count (name) > 0 ? nestedSizes.at (name) : 0);
    }

    return bytes;
}

juce::Array<VolumeNeed> volumesTooSmall (const std::vector<std::pair<juce::File, juce::int64>>& writes)
{
    juce::Array<VolumeNeed> needs;

    for (auto& [folder, bytes] : writes)
    {
        auto space = Platform::get().findVolumeSpace (folder);

        if (! space.has_value())
            continue;

        auto* need = std::find_if (needs.begin(), needs.end(), [&] (const VolumeNeed& n) { return n.volume == space->volume; });

        if (need == needs.end())
        {
            needs.add ({ space->volume, 0, space->freeBytes });
            // Adding may move the array's storage, so the pointer is taken afresh.
            need = &needs.getReference (needs.size() - 1);
        }

        need->neededBytes += bytes;
    }

    // An exact fit is enough room.
    needs.removeIf ([] (const VolumeNeed& n) { return n.neededBytes <= n.freeBytes; });
    return needs;
}

juce::String megabytes (juce::int64 bytes)
{
    // Rounds up: 153000001 bytes give 154 MB, 0 bytes give 0 MB.
    return juce::String ((juce::jmax ((juce::int64) 0, bytes) + 999999) / 1000000) + " MB";
}

juce::String notEnoughSpaceMessage (const VolumeNeed& need, const juce::String& then)
{
    // What is free is counted down, what is needed up: the two never read the same.
    auto free = juce::String (juce::jmax ((juce::int64) 0, need.freeBytes) / 1000000) + " MB";
    // With 12400001 bytes needed and 12400000 free, this reads 13 MB against 12 MB.
    return "Not enough space on " + need.volume + ": installing needs " + megabytes (need.neededBytes) + ", " + free
           + " are free. Free some space, then " + then + ".";
}

}   // namespace ZovAudio
