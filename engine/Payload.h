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
    std::function<const char* (const char* name, int& numBytes)> lookup;
};

/** The resources compiled into this executable. */
ResourceTable getEmbeddedResources();

/** Marker in a source file name that makes the resource a payload chunk. */
constexpr const char* payloadChunkMarker = ".zovChunk";

/** Joins the payload chunks of a table (natural order of their file names) into one block, or
    takes the unsplit "Payload_zip" when there are no chunks. Never null; empty when there is
    no payload. */
std::unique_ptr<juce::MemoryBlock> assemblePayload (const ResourceTable& table);

/** The payload of this executable. */
std::unique_ptr<juce::MemoryBlock> assemblePayload();

} // namespace ZovAudio
