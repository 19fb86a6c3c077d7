#pragma once

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

// ZIPs made for a test, and the fields of a ZIP's central directory that a test changes to make a
// crafted or damaged archive.
namespace ZovAudio::Testing
{

inline juce::MemoryBlock zipOf (const std::vector<std::pair<juce::String, juce::MemoryBlock>>& entries, juce::Time entryTime = {})
{
    juce::ZipFile::Builder builder;

    // A ZIP holds dates from 1980 on; for an earlier one JUCE's writer shifts a negative year.
    const auto time = entryTime == juce::Time() ? juce::Time (2024, 0, 1, 12, 0) : entryTime;

    for (auto& [name, data] : entries)
        builder.addEntry (new juce::MemoryInputStream (data, true), 6, name, time);

    juce::MemoryOutputStream out;
    builder.writeToStream (out, nullptr);
    return out.getMemoryBlock();
}

/** The central directory record of the entry called `name`, where its fields can be changed to
    what a crafted or damaged archive says. */
inline char* directoryRecordOf (juce::MemoryBlock& zip, const juce::String& name)
{
    auto* d = static_cast<char*> (zip.getData());

    for (size_t at = 0; at + 46 <= zip.getSize(); ++at)
        if (juce::ByteOrder::littleEndianInt (d + at) == 0x02014b50
            && juce::String::fromUTF8 (d + at + 46, juce::ByteOrder::littleEndianShort (d + at + 28)) == name)
            return d + at;

    return nullptr;
}

inline void putU32 (char* p, juce::uint32 value)
{
    for (int i = 0; i < 4; ++i)
        p[i] = (char) (value >> (8 * i));
}

constexpr int crcField = 16, sizeField = 24, attributesField = 38;

}   // namespace ZovAudio::Testing
