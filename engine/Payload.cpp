#include "Payload.h"
#include "BinaryData.h"

namespace ZovAudio
{

ResourceTable getEmbeddedResources()
{
    return { BinaryData::namedResourceList, BinaryData::originalFilenames, BinaryData::namedResourceListSize,
             [] (const char* name, int& numBytes) { return BinaryData::getNamedResource (name, numBytes); } };
}

namespace
{
    struct Piece { const char* data; size_t size; };

    // The chunks of the table in natural order of their file names, each found by its name.
    std::vector<Piece> findChunks (const ResourceTable& table)
    {
        struct Chunk { juce::String originalFilename; const char* resourceName; };
        std::vector<Chunk> chunks;

        for (int i = 0; i < table.size; ++i)
            if (juce::String (table.originalFilenames[i]).contains (payloadChunkMarker))
                chunks.push_back ({ table.originalFilenames[i], table.resourceNames[i] });

        std::stable_sort (chunks.begin(), chunks.end(), [] (const Chunk& a, const Chunk& b)
        {
            return a.originalFilename.compareNatural (b.originalFilename) < 0;
        });

        std::vector<Piece> pieces;

        for (auto& chunk : chunks)
        {
            int size = 0;
            auto* data = table.lookup (chunk.resourceName, size);
            pieces.push_back ({ data, data != nullptr && size > 0 ? (size_t) size : 0 });
        }

        return pieces;
    }
}

std::unique_ptr<juce::MemoryBlock> assemblePayload (const ResourceTable& table)
{
    auto pieces = findChunks (table);

    if (pieces.empty())
    {
        int size = 0;

        if (auto* data = table.lookup ("Payload_zip", size); data != nullptr && size > 0)
            pieces.push_back ({ data, (size_t) size });
    }

    size_t total = 0;

    for (auto& piece : pieces)
        total += piece.size;

    // One allocation of the final size, filled in one pass: a block grown chunk by chunk is
    // moved to a bigger place again and again, which for a large payload costs seconds.
    auto block = std::make_unique<juce::MemoryBlock> (total, false);
    auto* end = static_cast<char*> (block->getData());

    for (auto& piece : pieces)
    {
        if (piece.size == 0)
            continue;

        juce::MemoryInputStream in (piece.data, piece.size, false);
        end += in.read (end, (int) piece.size);
    }

    return block;
}

std::unique_ptr<juce::MemoryBlock> assemblePayload()
{
    return assemblePayload (getEmbeddedResources());
}

} // namespace ZovAudio
