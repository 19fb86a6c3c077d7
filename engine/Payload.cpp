#include "Payload.h"
#include "BinaryData.h"

namespace ZovAudio
{

ResourceTable getEmbeddedResources()
{
    return { BinaryData::namedResourceList, BinaryData::originalFilenames, BinaryData::namedResourceListSize,
             [] (const char* name, int& numBytes) { return BinaryData::getNamedResource (name, numBytes); } };
}

std::unique_ptr<juce::MemoryBlock> assemblePayload (const ResourceTable& table)
{
    auto block = std::make_unique<juce::MemoryBlock>();

    struct Chunk { juce::String originalFilename; const char* resourceName; };
    std::vector<Chunk> chunks;

    for (int i = 0; i < table.size; ++i)
        if (juce::String (table.originalFilenames[i]).contains (payloadChunkMarker))
            chunks.push_back ({ table.originalFilenames[i], table.resourceNames[i] });

    std::stable_sort (chunks.begin(), chunks.end(), [] (const Chunk& a, const Chunk& b)
    {
        return a.originalFilename.compareNatural (b.originalFilename) < 0;
    });

    if (! chunks.empty())
    {
        for (auto& chunk : chunks)
        {
            int size = 0;

            if (auto* data = table.lookup (chunk.resourceName, size); data != nullptr && size > 0)
            {
                juce::MemoryInputStream in (data, (size_t) size, false);
                in.readIntoMemoryBlock (*block, size);
            }
        }

        return block;
    }

    int size = 0;

    if (auto* data = table.lookup ("Payload_zip", size); data != nullptr && size > 0)
        block->append (data, (size_t) size);

    return block;
}

std::unique_ptr<juce::MemoryBlock> assemblePayload()
{
    return assemblePayload (getEmbeddedResources());
}

} // namespace ZovAudio
