#include "InUseCheck.h"
#include "InstalledProduct.h"
#include "../platform/Platform.h"

namespace ZovAudio
{

juce::Array<HeldFile> findHeldFiles (const juce::StringArray& paths)
{
    auto& platform = Platform::get();
    juce::Array<HeldFile> held;

    for (auto& path : paths)
    {
        auto file = platform.fileForPath (path);

        if (! file.existsAsFile())
            continue;

        if (auto holders = platform.findHolders (file); holders.inUse)
            held.add ({ path, holders.programs });
    }

    return held;
}

juce::StringArray filesReplacedBy (const InstallPlan& plan, const InstallRecord& installed)
{
    juce::StringArray replaced, chosen;

    for (auto& object : plan.objects)
    {
        chosen.add (object.objectName);

        if (! object.objectPath.endsWithIgnoreCase (".zip"))
            replaced.add (Platform::get().nativePathOf (targetOf (object)));
    }

    for (auto& old : installed.objects)
        if (chosen.contains (old.name) || ! plan.productObjects.contains (old.name))
            replaced.addArray (old.files);

    replaced.removeDuplicates (true);
    return replaced;
}

juce::Array<HeldFile> findHeldFilesFor (const InstallPlan& plan)
{
    return findHeldFiles (filesReplacedBy (plan, findInstalledProduct (plan.appUuid, plan.appName).record));
}

juce::StringArray inUseMessagesForRetry (const juce::Array<HeldFile>& held)
{
    juce::StringArray messages;

    for (auto& file : held)
        messages.add (inUseMessage (file, "press Retry"));

    return messages;
}

juce::String inUseMessage (const HeldFile& held, const juce::String& then)
{
    auto name = held.path.fromLastOccurrenceOf ("\\", false, false);
    auto programs = held.programs;
    programs.removeDuplicates (true);
    juce::String by ("another program");

    if (! programs.isEmpty())
    {
        auto last = programs[programs.size() - 1];
        programs.remove (programs.size() - 1);
        by = programs.isEmpty() ? last : programs.joinIntoString (", ") + " and " + last;
    }

    return name + " is in use by " + by + ". Close it, then " + then + ".";
}

}   // namespace ZovAudio
