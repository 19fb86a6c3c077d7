#pragma once

#include <juce_core/juce_core.h>

namespace ZovAudio
{

/** A table of named resources in the form the build generates: two parallel name tables and a
    lookup by resource name. */
struct ResourceTable
{
    const char* const* resourceNames = nullptr;
    const char* const* originalFilenames = nullptr;
    int size = 0;
    std::function<const char*(const char* name, int& numBytes)> lookup;
};

/** The resources compiled into this executable. */
ResourceTable getEmbeddedResources();

/** Marker in a source file name that makes the resource a payload chunk. */
constexpr const char* payloadChunkMarker = ".zovChunk";

/** The payload chunks of a table (natural order of their file names) read one after another
    as one stream, where they lie: nothing is copied or allocated for the payload itself. Without
    chunks, the unsplit "Payload_zip". Never null; empty when there is no payload. The table's
    bytes must outlive the stream (the executable's own do). */
std::unique_ptr<juce::InputStream> openPayload (const ResourceTable& table);

/** The payload of this executable. */
std::unique_ptr<juce::InputStream> openPayload();

}   // namespace ZovAudio
