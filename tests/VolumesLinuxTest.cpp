/*
 * Mounts a 1 MiB tmpfs below a temporary folder and checks which volume and how much free space
 * Platform::native() reports for paths on it. Where mounting is refused, the test is skipped. The
 * mount is declared after the temporary folder, so it is destroyed first, and the unmount precedes
 * the folder's own destructor.
 */
#include <gtest/gtest.h>

#include "ScopedTempFolder.h"
#include "platform/Platform.h"

#include <cerrno>
#include <cstring>
#include <sys/mount.h>

using namespace ZovAudio;
using Testing::ScopedTempFolder;

namespace
{
/** A small tmpfs of its own below a folder, unmounted when the object goes. */
struct ScopedTmpfs
{
    ScopedTmpfs (const juce::File& where, const char* size) : folder (where)
    {
        folder.createDirectory();
        auto options = juce::String ("size=") + size;
        mounted = mount ("tmpfs", folder.getFullPathName().toRawUTF8(), "tmpfs", 0, options.toRawUTF8()) == 0;
        // Read straight after the mount, because a later call may overwrite errno; the skip
        // message turns it into text.
        error = mounted ? 0 : errno;
    }

    ~ScopedTmpfs()
    {
        if (mounted)
            umount2 (folder.getFullPathName().toRawUTF8(), MNT_DETACH);
    }

    juce::File folder;
    bool mounted = false;
    int error = 0;
};
}

TEST (LinuxStandIn, AVolumesFreeSpaceIsThatOfTheMountThePathIsOrWillBeOn)
{
    constexpr juce::int64 mebibyte = 1024 * 1024;
    ScopedTempFolder temp;
    ScopedTmpfs disk (temp.child ("Small Disk"), "1m");

    if (! disk.mounted)
        GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror (disk.error) << "): needs root outside a restricted container";

    auto& platform = Platform::native();
    auto outside = platform.findVolumeSpace (temp.folder);
    ASSERT_TRUE (outside.has_value());
    // isAChildOf is strict, so the volume reported must be a real ancestor of the folder, not the
    // folder itself.
    EXPECT_TRUE (temp.folder.isAChildOf (juce::File (outside->volume))) << outside->volume;

    struct Case
    {
        const char* what;
        juce::File path;
    };
    const Case cases[] = {
        { "the mount point", disk.folder },
        { "a file on it", disk.folder.getChildFile ("Plug-In.vst3") },
        { "folders not made yet", disk.folder.getChildFile ("VST3/Zov Audio/Quorvex Light.vst3") },
    };

    // A file of half the disk: the free space is the volume's own, as it stands now.
    const juce::MemoryBlock halfTheDisk ((size_t) mebibyte / 2, true);
    // Writing 524288 of 1048576 bytes leaves at most 524288 free, which a figure taken from the
    // total size would exceed. It also makes the second case's file exist, while the third case's
    // folders stay absent.
    ASSERT_TRUE (disk.folder.getChildFile ("Plug-In.vst3").replaceWithData (halfTheDisk.getData(), halfTheDisk.getSize()));

    for (auto& c : cases)
    {
        auto space = platform.findVolumeSpace (c.path);
        ASSERT_TRUE (space.has_value()) << c.what;
        EXPECT_EQ (space->volume, disk.folder.getFullPathName()) << c.what;
        EXPECT_GT (space->freeBytes, 0) << c.what;
        EXPECT_LE (space->freeBytes, mebibyte / 2) << c.what;
    }
}
