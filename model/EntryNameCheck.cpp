/*
 * Tests an entry name as plain text, and the first rule it breaks gives the reason.
 */
#include "EntryNameCheck.h"

namespace ZovAudio
{

juce::String entryNameProblem (const juce::String& entryName)
{
    if (entryName.startsWithChar ('\\') || entryName.startsWithChar ('/'))
        return "starts at the root of a drive";

    if (entryName.containsChar (':'))
        return entryName.length() >= 2 && entryName[1] == ':' ? "names a drive" : "holds a colon, which Windows reads as a stream of another file";

    juce::StringArray parts;
    parts.addTokens (entryName, "\\/", {});

    // Whole parts are compared: "a\..\b" splits into a, .. and b and is refused, while "a..b"
    // passes.
    if (parts.contains (".."))
        return "holds \"..\", which leads out of its folder";

    return {};
}

}   // namespace ZovAudio
