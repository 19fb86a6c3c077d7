#pragma once

#include <juce_core/juce_core.h>

#include <unordered_set>

namespace ZovAudio
{

/** Paths told apart as Windows tells them, without regard to letter case (as
    juce::StringArray::contains (path, true) does), in one look each: a record holds thousands of
    files, and comparing each with all the others costs more than installing them. */
class PathSet
{
public:
    PathSet() = default;
    explicit PathSet (const juce::StringArray& paths)
    {
        for (auto& path : paths)
            add (path);
    }

    /** True when the path was not there yet. */
    bool add (const juce::String& path) { return keys.insert (path.toUpperCase()).second; }

    bool contains (const juce::String& path) const { return keys.count (path.toUpperCase()) > 0; }

    /** Adds `path` to `list` when the set did not hold it yet. */
    void addTo (juce::StringArray& list, const juce::String& path)
    {
        if (add (path))
            list.add (path);
    }

private:
    std::unordered_set<juce::String> keys;
};

}   // namespace ZovAudio
