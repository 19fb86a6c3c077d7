/*
 * Checks how the ZOV_WORKER_PAUSES setting selects the waits of an installation: "none" gives
 * zeros, while the other values tried and a missing variable leave the defaults. allOf turns an
 * InstallationPauses into a list, so that a result can be compared with the default list or with
 * one of zeros. ScopedSetting changes the process's environment for one block and restores it at
 * the end, so the cases do not affect each other.
 */
#include <gtest/gtest.h>

#include "app/WorkerPauses.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using namespace ZovAudio;

namespace
{
std::vector<int> allOf (const InstallationPauses& p)
{
    return { p.beforeInstalling, p.beforeEachObject, p.aroundEachProgram, p.beforeTheEntry,
             p.afterAnEntryError, p.beforeTheResult, p.forTheLastLines };
}

// Taken from the defaults, so the checks follow when those change; noPauses takes its length from
// this list and must stay below it.
const std::vector<int> full = allOf (InstallationPauses {});
const std::vector<int> noPauses (full.size(), 0);

// Sets ZOV_WORKER_PAUSES (or removes it, for nullptr) for one test, and puts back what was there.
struct ScopedSetting
{
    explicit ScopedSetting (const char* value)
    {
        // Copied into a std::string, as the pointer from getenv may not survive the setenv below.
        if (auto* old = std::getenv ("ZOV_WORKER_PAUSES"))
            previous = old;

        if (value != nullptr)
            setenv ("ZOV_WORKER_PAUSES", value, 1);
        else
            unsetenv ("ZOV_WORKER_PAUSES");
    }

    ~ScopedSetting()
    {
        if (previous)
            setenv ("ZOV_WORKER_PAUSES", previous->c_str(), 1);
        else
            unsetenv ("ZOV_WORKER_PAUSES");
    }

    // Empty when the variable was not set at all, which differs from being set to an empty text.
    std::optional<std::string> previous;
};
}   // namespace

TEST (WorkerPauses, FullUnlessTheSettingSaysNone)
{
    EXPECT_GT (full[0], 0);   // the pauses a reader of the page gets are real ones
    EXPECT_EQ (allOf (WorkerPauses::fromSetting ("none")), noPauses);

    for (auto* other : { "", "None", "0", "none ", "short" })
        EXPECT_EQ (allOf (WorkerPauses::fromSetting (other)), full) << "'" << other << "'";
}

TEST (WorkerPauses, ReadFromTheEnvironment)
{
    {
        ScopedSetting setting (nullptr);
        EXPECT_EQ (allOf (WorkerPauses::forThisRun()), full);
    }
    {
        ScopedSetting setting ("none");
        EXPECT_EQ (allOf (WorkerPauses::forThisRun()), noPauses);
    }
    {
        ScopedSetting setting ("");
        EXPECT_EQ (allOf (WorkerPauses::forThisRun()), full);
    }
}
