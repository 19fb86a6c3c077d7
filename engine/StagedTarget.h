#pragma once

#include <juce_core/juce_core.h>

namespace ZovAudio
{

/** One target of a run's swap: a file written under its staged name beside it, or a folder
    written whole under its staged name (see StagedFiles). The run gathers them as it writes, the
    journal names them (a "target" or "folder" line each) and the swap puts them in place. */
struct StagedTarget
{
    juce::File target;
    bool hadOld = false;        // a file was there, which the swap moves aside (known just before it)
    bool wholeFolder = false;   // a folder written whole: never there before, so never moved aside
    juce::String object;        // the object it belongs to, by name
};

}   // namespace ZovAudio
