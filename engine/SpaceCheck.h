#pragma once

#include "PayloadExtraction.h"
#include "../model/ManifestProperties.h"

#include <map>

namespace ZovAudio
{

/** What a volume must hold for a run and what it has. */
struct VolumeNeed
{
    juce::String volume;
    juce::int64 neededBytes = 0, freeBytes = 0;
};

/** What each nested archive of the payload unpacks to, by entry name, from the table the build
    wrote (tools/payload_sizes.py: a name, a tab and the bytes on each line). */
std::map<juce::String, juce::int64> readNestedArchiveSizes (const juce::String& table);

/** The table compiled into this installer. */
std::map<juce::String, juce::int64> embeddedNestedArchiveSizes();

/** What installing each object writes below its folder (its entry, and what a nested archive
    unpacks beside it, by `nestedSizes`), by object name; an object the payload lacks is left out. */
std::map<juce::String, juce::int64> bytesPerObject (PayloadArchive& archive, const juce::Array<ManifestObject>& objects,
                                                    const std::map<juce::String, juce::int64>& nestedSizes);

/** Sums what the run writes below each folder (folder -> bytes) per
    volume and returns the volumes that have less room than that. A folder whose volume the system
    cannot name is not counted. */
juce::Array<VolumeNeed> volumesTooSmall (const std::vector<std::pair<juce::File, juce::int64>>& writes);

/** "Not enough space on C:\: installing needs 154 MB, 12 MB are free. Free some space, then run
    the installer again." (`then`: what the user does next). */
juce::String notEnoughSpaceMessage (const VolumeNeed& need, const juce::String& then = "run the installer again");

/** Bytes as people read sizes of downloads: decimal megabytes, started ones counted ("154 MB"). */
juce::String megabytes (juce::int64 bytes);

}   // namespace ZovAudio
