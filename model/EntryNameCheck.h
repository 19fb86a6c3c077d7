#pragma once

#include <juce_core/juce_core.h>

namespace ZovAudio
{

/** Why a payload entry's name (a name in the payload or in a nested archive, backslashes or
    slashes between its parts) cannot land below the folder it is written into, or "" when it
    can: a name that starts at a drive's root ("\x", "/x"), names a drive ("C:x", "C:\x") or holds
    a colon anywhere (which Windows reads as a stream of another file), or has ".." as one of its
    parts. The rule is read from the text alone, before the name becomes a path: juce::File takes
    "C:x" for a path of its own, and looking at that path's parents never ends. The install, the
    extract-only copy and the configure step (tools/check_maker_inputs.py) use this one rule;
    tests/entry_name_cases.json is the table all are tested with. */
juce::String entryNameProblem (const juce::String& entryName);

}   // namespace ZovAudio
