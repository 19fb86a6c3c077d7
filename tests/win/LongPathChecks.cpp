// Paths past MAX_PATH (260 characters) through the Win32 platform layer against the real system
// (Wine in CI): every call the run makes on its own files and its destinations.
#include <gtest/gtest.h>

#include "platform/Disk.h"
#include "platform/LongPathsWin32.h"
#include "platform/Platform.h"

#include <windows.h>

using namespace ZovAudio;

namespace
{
Platform& win32() { return Platform::native(); }

juce::File ownFolder()
{
    return juce::File (win32().getOwnExecutablePath()).getParentDirectory();
}

// A folder below this program's own whose path passes 300 characters (none of it made yet).
juce::File deepFolder (const juce::String& name)
{
    auto deep = ownFolder().getChildFile (name);

    for (int i = 1; deep.getFullPathName().length() < 300; ++i)
        deep = deep.getChildFile ("Folder number " + juce::String (i));

    return deep;
}

DWORD attributesOf (const juce::File& file)
{
    return GetFileAttributesW (LongPaths::extended (file).toWideCharPointer());
}
}

TEST (LongPaths, TheExtendedFormIsNormalisedAndTheSystemsAnswerMadeOrdinary)
{
    struct Case
    {
        const char* path;
        const char* extended;
    };

    for (auto& c : { Case { "C:\\Program Files\\Vendor\\a.vst3", "\\\\?\\C:\\Program Files\\Vendor\\a.vst3" },
                     Case { "C:/Program Files/./Vendor/../Vendor//a.vst3", "\\\\?\\C:\\Program Files\\Vendor\\a.vst3" },
                     Case { "C:\\..\\..\\a", "\\\\?\\C:\\a" },
                     Case { "C:\\", "\\\\?\\C:\\" },
                     Case { "\\\\server\\share\\Plug-ins\\.\\a.vst3", "\\\\?\\UNC\\server\\share\\Plug-ins\\a.vst3" },
                     Case { "\\\\server\\share", "\\\\?\\UNC\\server\\share" },
                     Case { "\\\\?\\C:\\already", "\\\\?\\C:\\already" },
                     Case { "\\\\.\\pipe\\name", "\\\\.\\pipe\\name" },
                     Case { "relative\\name", "relative\\name" } })
    {
        SCOPED_TRACE (c.path);
        EXPECT_EQ (LongPaths::extended (juce::String (c.path)), juce::String (c.extended));
    }

    for (auto& [given, ordinary] : { std::pair { "\\\\?\\C:\\a\\b", "C:\\a\\b" }, std::pair { "\\??\\C:\\a", "C:\\a" },
                                     std::pair { "\\\\?\\UNC\\server\\share\\a", "\\\\server\\share\\a" },
                                     std::pair { "C:\\a", "C:\\a" } })
        EXPECT_EQ (LongPaths::ordinary (given), juce::String (ordinary)) << given;
}

// Wine 8 answers GetFinalPathNameByHandleW past MAX_PATH with ERROR_MORE_DATA: the own-file calls
// check their walk all the same, and what they give back is the ordinary path.
TEST (LongPaths, OwnFilesPastMaxPathAreWrittenReadMovedAndDeleted)
{
    auto root = ownFolder();
    auto deep = deepFolder ("own files");
    auto file = deep.getChildFile ("Uninstall Quorvex Test - installed files.txt");
    juce::MemoryBlock content ("C:\\a.vst3\r\n", 11), read;
    ASSERT_GT (file.getFullPathName().length(), 300);

    ASSERT_EQ (win32().writeOwnFile (root, file, content), Platform::OwnFileResult::done);
    ASSERT_EQ (win32().readOwnFile (root, file, 1024, read), Platform::OwnFileResult::done);
    EXPECT_EQ (read, content);
    EXPECT_FALSE (win32().leadsThroughLink (root, file));
    EXPECT_TRUE (win32().resolvedPathOf (file).equalsIgnoreCase (file.getFullPathName())) << win32().resolvedPathOf (file);

    auto moved = deep.getChildFile ("moved.txt");
    ASSERT_EQ (win32().moveOwnFile (root, file, moved), Platform::OwnFileResult::done);
    EXPECT_EQ (attributesOf (file), INVALID_FILE_ATTRIBUTES);

    win32().setHiddenAndReadOnly (moved);
    EXPECT_EQ (attributesOf (moved) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY), (DWORD) (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY));
    ASSERT_EQ (win32().deleteOwnFile (root, moved), Platform::OwnFileResult::done);
    EXPECT_EQ (attributesOf (moved), INVALID_FILE_ATTRIBUTES);

    auto movedFolder = deep.getSiblingFile ("moved folder");
    ASSERT_EQ (win32().moveOwnFolder (root, deep, movedFolder), Platform::OwnFileResult::done);
    EXPECT_NE (attributesOf (movedFolder), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ (attributesOf (deep), INVALID_FILE_ATTRIBUTES);
}

// A destination past MAX_PATH: a new file written through one handle, the check for a program
// holding it, the volume and its space, who may change the folder, and the short form that
// Wine's command interpreter reaches it by.
TEST (LongPaths, ADestinationPastMaxPathTakesNewFilesAndIsLookedAt)
{
    auto root = ownFolder();
    auto deep = deepFolder ("destination");
    auto plugin = deep.getChildFile ("Quorvex Test.vst3");
    ASSERT_EQ (win32().writeOwnFile (root, deep.getChildFile ("made.txt"), juce::MemoryBlock ("x", 1)), Platform::OwnFileResult::done);

    juce::Result failure = juce::Result::ok();
    auto created = win32().createFile (plugin, failure);
    ASSERT_NE (created, nullptr) << failure.getErrorMessage();
    ASSERT_TRUE (created->write ("plug-in", 7).wasOk());
    ASSERT_TRUE (created->close (juce::Time (2026, 0, 1, 12, 0)).wasOk());
    created.reset();
    EXPECT_EQ (win32().createFile (plugin, failure), nullptr);   // taken: never opened again

    EXPECT_FALSE (win32().findHolders (plugin).inUse);
    auto holding = CreateFileW (LongPaths::extended (plugin).toWideCharPointer(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    ASSERT_NE (holding, INVALID_HANDLE_VALUE);
    EXPECT_TRUE (win32().findHolders (plugin).inUse);
    CloseHandle (holding);

    auto space = win32().findVolumeSpace (deep.getChildFile ("not yet"));
    ASSERT_TRUE (space.has_value());
    EXPECT_EQ (space->volume, "C:\\");
    EXPECT_GT (space->freeBytes, 0);

    EXPECT_TRUE (win32().folderAccess (deep).has_value());
    EXPECT_TRUE (win32().protectFolder (deep));

    auto shortPath = win32().shortPathOf (deep.getChildFile ("Uninstall Quorvex Test.bat"));
    EXPECT_LT (shortPath.length(), MAX_PATH) << shortPath;
    EXPECT_TRUE (shortPath.endsWith ("\\Uninstall Quorvex Test.bat")) << shortPath;
    auto shortPlugin = win32().shortPathOf (plugin);
    ASSERT_LT (shortPlugin.length(), MAX_PATH) << shortPlugin;
    EXPECT_NE (GetFileAttributesW (shortPlugin.toWideCharPointer()), INVALID_FILE_ATTRIBUTES) << shortPlugin;

    EXPECT_EQ (win32().deleteOwnFile (root, plugin), Platform::OwnFileResult::done);
}

// What the run looks at and makes in its destinations, in juce::File's terms, past MAX_PATH:
// the folders made, files and folders told apart and listed, removed.
TEST (LongPaths, FoldersPastMaxPathAreMadeListedAndRemoved)
{
    auto top = ownFolder().getChildFile ("looked at");
    auto deep = deepFolder ("looked at");
    auto file = deep.getChildFile ("Quorvex Test.vst3");

    ASSERT_TRUE (Disk::makeFolder (deep));
    EXPECT_TRUE (Disk::isFolder (deep) && Disk::exists (deep) && ! Disk::isFile (deep) && ! Disk::isLink (deep));
    EXPECT_FALSE (Disk::exists (file) || Disk::isFile (file) || Disk::isFolder (file));

    juce::Result failure = juce::Result::ok();
    auto created = win32().createFile (file, failure);
    ASSERT_NE (created, nullptr) << failure.getErrorMessage();
    ASSERT_TRUE (created->write ("C:\\a.vst3\r\n", 11).wasOk() && created->close (juce::Time::getCurrentTime()).wasOk());
    EXPECT_TRUE (Disk::isFile (file) && Disk::exists (file) && ! Disk::isFolder (file));
    EXPECT_EQ (Disk::sizeOf (file), 11);
    EXPECT_EQ (Disk::textOf (file), "C:\\a.vst3\r\n");

    EXPECT_EQ (Disk::childrenOf (deep, false), juce::Array<juce::File> { file });
    auto all = Disk::childrenOf (top, true);
    EXPECT_TRUE (all.contains (file) && all.contains (deep)) << all.size();

    EXPECT_FALSE (Disk::remove (deep));   // not empty
    EXPECT_TRUE (Disk::remove (file) && ! Disk::exists (file));
    EXPECT_TRUE (Disk::remove (deep) && ! Disk::exists (deep));
    EXPECT_TRUE (Disk::remove (deep));   // gone already
}
