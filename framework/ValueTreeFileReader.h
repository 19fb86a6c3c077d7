#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace ZovAudio
{

/** Reads one tree in JUCE's compact value-tree form (ValueTree::writeToStream) from a file,
    within bounds, so that a damaged or crafted file can neither exhaust the stack or the
    memory nor take long:
    - the file may be at most maxFileBytes long;
    - trees and arrays may nest at most maxDepth deep;
    - every count and byte length must fit into the bytes that are left;
    - every text must end in a zero byte inside the data, and the tree must end where the data ends.
    Anything outside them is not a file of ours: the result is then an invalid tree. */
struct ValueTreeFileReader
{
    static constexpr juce::int64 maxFileBytes = 16 * 1024 * 1024;   // real files hold a few kB
    static constexpr int maxDepth = 128;                            // real trees are 4 levels deep

    /** The tree in these bytes (a file's whole content, read by ValueTreeFile through the
        platform, at most maxFileBytes), or an invalid tree when they are no file of ours. */
    static juce::ValueTree readFromData (const void* data, size_t numBytes);
};

}   // namespace ZovAudio
