/*
 * Collects the run's own plain targets, then the names and recorded files of the installed
 * objects, passing over those the product still has but this plan leaves out.
 */
#include "Replacement.h"

namespace ZovAudio
{

Replacement replacedBy (const InstallPlan& plan, const InstallRecord& installed, Platform& platform)
{
    Replacement replaced;

    for (auto& object : plan.objects)
        if (! object.isNestedArchive)
            replaced.files.add (platform.nativePathOf (object.target));

    for (auto& old : installed.objects)
    {
        if (plan.find (old.name) == nullptr && plan.productObjects.contains (old.name))
            continue;   // not chosen this time: it stays installed

        replaced.objects.add (old.name);
        replaced.files.addArray (old.files);
    }

    // An updated file is usually both a target and a recorded line.
    replaced.files.removeDuplicates (true);
    return replaced;
}

}   // namespace ZovAudio
