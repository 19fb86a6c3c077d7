/*
 * Asks the platform which existing files of a list are held and words the message about one of
 * them, with HeldFile carrying the path and the programs between the two.
 */
#include "InUseCheck.h"
#include "../platform/Platform.h"
#include "../platform/Disk.h"

namespace ZovAudio
{

juce::Array<HeldFile> findHeldFiles (const juce::StringArray& paths)
{
    auto& platform = Platform::get();
    juce::Array<HeldFile> held;

    for (auto& path : paths)
    {
        auto file = platform.fileForPath (path);

        if (! Disk::isFile (file))
            continue;

        if (auto holders = platform.findHolders (file); holders.inUse)
            held.add ({ path, holders.programs });
    }

    return held;
}

juce::String inUseMessage (const HeldFile& held, const juce::String& then)
{
    auto name = held.path.fromLastOccurrenceOf ("\\", false, false);
    auto programs = held.programs;
    programs.removeDuplicates (true);
    juce::String by ("another program");

    if (! programs.isEmpty())
    {
        // The last name comes off the list so that "and" can join it: three names give "A, B and
        // C", a single one leaves the list empty and stands alone.
        auto last = programs[programs.size() - 1];
        programs.remove (programs.size() - 1);
        by = programs.isEmpty() ? last : programs.joinIntoString (", ") + " and " + last;
    }

    return name + " is in use by " + by + ". Close it, then " + then + ".";
}

}   // namespace ZovAudio
