#include "Payload.h"
#include "BinaryData.h"

#include <algorithm>
#include <cstring>

namespace ZovAudio
{

ResourceTable getEmbeddedResources()
{
    return { BinaryData::namedResourceList, BinaryData::originalFilenames, BinaryData::namedResourceListSize,
             [] (const char* name, int& numBytes) { return BinaryData::getNamedResource (name, numBytes); } };
}

namespace
{
    struct Piece
    {
        const char* data;
        size_t size;
    };

    // The chunks of the table in natural order of their file names, each found by its name.
    std::vector<Piece> findChunks (const ResourceTable& table)
    {
        struct Chunk
        {
            juce::String originalFilename;
            const char* resourceName;
        };
        std::vector<Chunk> chunks;

        for (int i = 0; i < table.size; ++i)
            if (juce::String (table.originalFilenames[i]).contains (payloadChunkMarker))
                chunks.push_back ({ table.originalFilenames[i], table.resourceNames[i] });

        std::stable_sort (chunks.begin(), chunks.end(), [] (const Chunk& a, const Chunk& b) {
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

    // The pieces as one stream, read where they lie. A copy of the payload into one block would
    // cost little copying but a first touch of every page of fresh memory, which on a virtual
    // machine (and under Wine) takes most of a second for a payload of 150 MB; the executable's
    // own pages are mapped from the file, already in the page cache.
    class JoinedPieces final : public juce::InputStream
    {
    public:
        explicit JoinedPieces (std::vector<Piece> all)
        {
            for (auto& piece : all)
            {
                if (piece.size == 0)
                    continue;

                pieces.push_back (piece);
                starts.push_back (total);
                total += (juce::int64) piece.size;
            }
        }

        juce::int64 getTotalLength() override { return total; }
        juce::int64 getPosition() override { return position; }
        bool isExhausted() override { return position >= total; }

        bool setPosition (juce::int64 newPosition) override
        {
            position = juce::jlimit ((juce::int64) 0, total, newPosition);
            return true;
        }

        int read (void* destination, int maxBytes) override
        {
            auto* out = static_cast<char*> (destination);
            int done = 0;

            while (done < maxBytes && position < total)
            {
                // The last piece that starts at or before the position holds it.
                auto i = (size_t) (std::upper_bound (starts.begin(), starts.end(), position) - starts.begin()) - 1;
                auto offset = (size_t) (position - starts[i]);
                auto n = juce::jmin ((size_t) (maxBytes - done), pieces[i].size - offset);
                std::memcpy (out + done, pieces[i].data + offset, n);
                done += (int) n;
                position += (juce::int64) n;
            }

            return done;
        }

    private:
        std::vector<Piece> pieces;
        std::vector<juce::int64> starts;
        juce::int64 total = 0, position = 0;
    };
}

std::unique_ptr<juce::InputStream> openPayload (const ResourceTable& table)
{
    auto pieces = findChunks (table);

    if (pieces.empty())
    {
        int size = 0;

        if (auto* data = table.lookup ("Payload_zip", size); data != nullptr && size > 0)
            pieces.push_back ({ data, (size_t) size });
    }

    return std::make_unique<JoinedPieces> (std::move (pieces));
}

std::unique_ptr<juce::InputStream> openPayload()
{
    return openPayload (getEmbeddedResources());
}

}   // namespace ZovAudio
