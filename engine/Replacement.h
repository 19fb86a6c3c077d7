#pragma once

// The duties of this step (see docs/the-house.md, "The duties of a step")
//   reads:      the plan (objects, targets, the product's objects); the installed record; the
//               platform: native paths
//   writes:     nothing: an answer that the files-in-use check and RecordAndEntry act on
//   on failure: cannot fail

#include "InstallPlan.h"
#include "InstallRecord.h"

namespace ZovAudio
{

/** What a run of a plan replaces of the installed version: the one rule that the check for files
    in use and the removal of what an update leaves behind share. */
struct Replacement
{
    /** The installed objects the run writes anew, and those this version no longer has: what the
        installed record lists for them is replaced or, when not written again, removed. */
    juce::StringArray objects;

    /** The files (native paths) the run would replace or remove: each plain file it writes (a
        nested archive's files are known from the installed record only), and every recorded file
        of `objects`. */
    juce::StringArray files;

    bool replacesObject (const juce::String& name) const { return objects.contains (name); }
};

Replacement replacedBy (const InstallPlan& plan, const InstallRecord& installed, Platform& platform = Platform::get());

}   // namespace ZovAudio
