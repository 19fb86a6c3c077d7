// Files a run is about to replace, and the disks it writes to, against the real system (Wine in
// CI). platform_checks_wine.sh puts the fixture programs and a plug-in DLL beside this program,
// and after it has run, restarts the prefix to see the deletion it asked for carried out.
#include <gtest/gtest.h>

#include "platform/Platform.h"
#include "tests/JucePrinters.h"

#include <windows.h>

#include <vector>

using namespace ZovAudio;

namespace
{
Platform& win32() { return Platform::native(); }

juce::String text (const char* utf8) { return juce::String (juce::CharPointer_UTF8 (utf8)); }

juce::File ownFolder() { return juce::File (win32().getOwnExecutablePath()).getParentDirectory(); }

juce::String quoted (const juce::File& file) { return "\"" + file.getFullPathName() + "\""; }

/** A fixture program beside this one holding `file` as it does (usage: PROGRAM FILE READY
    RELEASE): it creates READY once it holds the file, and lets go and ends once RELEASE is gone. */
class Holder
{
public:
    Holder (const char* program, const juce::File& file)
        : ready (file.getSiblingFile (file.getFileName() + ".ready")),
          release (file.getSiblingFile (file.getFileName() + ".release"))
    {
        ready.deleteFile();
        release.replaceWithText ("hold");

        auto commandLine = quoted (ownFolder().getChildFile (program)) + " " + quoted (file) + " " + quoted (ready) + " " + quoted (release);
        std::vector<WCHAR> line (commandLine.toWideCharPointer(), commandLine.toWideCharPointer() + commandLine.length() + 1);
        STARTUPINFOW startup {};
        startup.cb = sizeof (startup);
        PROCESS_INFORMATION started {};

        if (CreateProcessW (nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
        {
            process = started.hProcess;
            CloseHandle (started.hThread);
        }

        // Up to a minute for the program to start under a busy Wine.
        for (int i = 0; i < 1200 && process != nullptr && ! ready.existsAsFile()
                        && WaitForSingleObject (process, 0) == WAIT_TIMEOUT;
             ++i)
            Sleep (50);
    }

    ~Holder()
    {
        if (process != nullptr && ! end())
            TerminateProcess (process, 1);

        if (process != nullptr)
            CloseHandle (process);

        ready.deleteFile();
    }

    bool isHolding() const { return ready.existsAsFile(); }

    /** Lets go of the file; true once the program has ended. */
    bool end()
    {
        release.deleteFile();
        return process != nullptr && WaitForSingleObject (process, 30000) == WAIT_OBJECT_0;
    }

private:
    juce::File ready, release;
    HANDLE process = nullptr;
};

// What asking must not change: the attributes, the size and the last write.
juce::String stateOf (const juce::File& file)
{
    return juce::String ((int) GetFileAttributesW (file.getFullPathName().toWideCharPointer())) + " "
           + juce::String (file.getSize()) + " " + juce::String (file.getLastModificationTime().toMilliseconds());
}

// PendingFileRenameOperations holds pairs of names, the second empty for a deletion: empty
// strings inside the list, so it is split by hand rather than read as a REG_MULTI_SZ.
juce::StringArray pendingRenames()
{
    HKEY key = nullptr;
    juce::StringArray names;

    if (RegOpenKeyExW (HKEY_LOCAL_MACHINE, L"System\\CurrentControlSet\\Control\\Session Manager", 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return names;

    DWORD size = 0;

    if (RegQueryValueExW (key, L"PendingFileRenameOperations", nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS)
    {
        std::vector<WCHAR> data (size / sizeof (WCHAR) + 1, 0);

        if (RegQueryValueExW (key, L"PendingFileRenameOperations", nullptr, nullptr, reinterpret_cast<BYTE*> (data.data()), &size) == ERROR_SUCCESS)
            for (size_t start = 0; start < size / sizeof (WCHAR); start += std::wcslen (data.data() + start) + 1)
                names.add (juce::String (data.data() + start));
    }

    RegCloseKey (key);
    return names;
}
}

TEST (Win32Platform, ALoadedPlugInIsInUseAndItsHostIsNamedUntilItEnds)
{
    auto folder = ownFolder().getChildFile (text ("in use\\Quorvex \xc3\xa9.vst3\\Contents\\x86_64-win"));
    auto plugin = folder.getChildFile (text ("Quorvex \xc3\xa9.vst3"));
    ASSERT_TRUE (folder.createDirectory());
    ASSERT_TRUE (ownFolder().getChildFile ("plugin.dll").copyFileTo (plugin)) << "prepared by platform_checks_wine.sh";

    // A host loads a plug-in by the path it found it under; Wine keeps a short (8.3) one as given.
    WCHAR shortPath[MAX_PATH] = {};
    ASSERT_GT (GetShortPathNameW (plugin.getFullPathName().toWideCharPointer(), shortPath, MAX_PATH), 0u);
    const juce::File spellings[] = { plugin, juce::File (juce::String (shortPath)) };
    ASSERT_NE (spellings[1].getFullPathName(), plugin.getFullPathName());

    for (auto& loadedAs : spellings)
    {
        Holder host ("daw_standin.exe", loadedAs);
        ASSERT_TRUE (host.isHolding()) << "daw_standin.exe did not load " << loadedAs.getFullPathName();

        auto holders = win32().findHolders (plugin);
        EXPECT_TRUE (holders.inUse) << loadedAs.getFullPathName();
        EXPECT_EQ (holders.programs, juce::StringArray ("daw_standin.exe")) << loadedAs.getFullPathName();

        ASSERT_TRUE (host.end());
        auto afterwards = win32().findHolders (plugin);
        EXPECT_FALSE (afterwards.inUse) << "the host has ended";
        EXPECT_TRUE (afterwards.programs.isEmpty());
    }
}

TEST (Win32Platform, ASharingViolationMakesAFileInUseADeniedAccessDoesNotAndAskingChangesNothing)
{
    auto folder = ownFolder().getChildFile (text ("in use\\cas d'\xc3\xa9t\xc3\xa9"));
    ASSERT_TRUE (folder.createDirectory());
    auto openedElsewhere = folder.getChildFile ("opened elsewhere.dll");
    auto loadedHere = folder.getChildFile ("loaded here.dll");
    auto readOnly = folder.getChildFile ("read only.dll");
    auto readOnlyLoaded = folder.getChildFile ("read only, loaded.dll");
    auto plain = folder.getChildFile ("plain.dll");

    for (auto& file : { openedElsewhere, loadedHere, readOnly, readOnlyLoaded, plain })
        ASSERT_TRUE (ownFolder().getChildFile ("plugin.dll").copyFileTo (file)) << "prepared by platform_checks_wine.sh";

    for (auto& file : { readOnly, readOnlyLoaded })
        ASSERT_TRUE (SetFileAttributesW (file.getFullPathName().toWideCharPointer(), FILE_ATTRIBUTE_READONLY));

    Holder otherProgram ("hold_file.exe", openedElsewhere);
    ASSERT_TRUE (otherProgram.isHolding()) << "hold_file.exe did not open the file";
    auto module = LoadLibraryW (loadedHere.getFullPathName().toWideCharPointer());
    ASSERT_NE (module, nullptr);

    // As a user without rights sees a plug-in in Program Files: writing is denied, yet a DAW has it.
    Holder host ("daw_standin.exe", readOnlyLoaded);
    ASSERT_TRUE (host.isHolding()) << "daw_standin.exe did not load the read-only copy";

    struct Case
    {
        const char* what;
        juce::File file;
        bool inUse;
    };
    const Case cases[] = {
        { "opened by another program, shared for reading only", openedElsewhere, true },
        { "loaded by this program", loadedHere, true },
        { "read-only (access denied, no sharing violation)", readOnly, false },
        { "read-only and loaded by another program (writing denied, reading refused)", readOnlyLoaded, true },
        { "plain", plain, false },
        { "a folder", folder, false },
        { "missing", folder.getChildFile ("missing.dll"), false },
    };

    for (auto& c : cases)
    {
        auto before = stateOf (c.file);
        auto holders = win32().findHolders (c.file);

        EXPECT_EQ (holders.inUse, c.inUse) << c.what;
        EXPECT_FALSE (holders.programs.contains ("platform checks.exe", true)) << c.what << ": this program is no holder";
        if (! c.inUse)
            EXPECT_TRUE (holders.programs.isEmpty()) << c.what;

        EXPECT_EQ (stateOf (c.file), before) << c.what;
    }

    FreeLibrary (module);
    ASSERT_TRUE (host.end());

    for (auto& file : { readOnly, readOnlyLoaded })
        SetFileAttributesW (file.getFullPathName().toWideCharPointer(), FILE_ATTRIBUTE_NORMAL);
}

// A program that reads a file through a view of it in its memory (a sample library, a plug-in's
// data) keeps the view after closing the file's handle: no open meets it, yet the file cannot be
// deleted while the view stands.
TEST (Win32Platform, AFileMappedIntoMemoryIsInUseUntilItsViewGoes)
{
    auto folder = ownFolder().getChildFile (text ("in use\\mapp\xc3\xa9"));
    ASSERT_TRUE (folder.createDirectory());
    auto mappedElsewhere = folder.getChildFile ("Samples (mapped elsewhere).bin");
    auto mappedHere = folder.getChildFile ("Samples (mapped here).bin");
    auto neverMapped = folder.getChildFile ("Samples (never mapped).bin");

    for (auto& file : { mappedElsewhere, mappedHere, neverMapped })
        ASSERT_TRUE (file.replaceWithText ("sample data read through a view"));

    Holder otherProgram ("map_file.exe", mappedElsewhere);
    ASSERT_TRUE (otherProgram.isHolding()) << "map_file.exe did not map the file";

    // Mapped here too, the file's handle and the mapping's closed at once: only the view is left.
    auto handle = CreateFileW (mappedHere.getFullPathName().toWideCharPointer(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE (handle, INVALID_HANDLE_VALUE);
    auto mapping = CreateFileMappingW (handle, nullptr, PAGE_READONLY, 0, 0, nullptr);
    auto view = mapping != nullptr ? MapViewOfFile (mapping, FILE_MAP_READ, 0, 0, 0) : nullptr;
    CloseHandle (mapping);
    CloseHandle (handle);
    ASSERT_NE (view, nullptr);

    struct Case
    {
        const char* what;
        juce::File file;
        bool inUse;
    };
    const Case cases[] = {
        { "mapped by another program, its handles closed", mappedElsewhere, true },
        { "mapped by this program, its handles closed", mappedHere, true },
        { "never mapped", neverMapped, false },
    };

    for (auto& c : cases)
    {
        auto before = stateOf (c.file);
        auto holders = win32().findHolders (c.file);

        EXPECT_EQ (holders.inUse, c.inUse) << c.what;
        EXPECT_FALSE (holders.programs.contains ("platform checks.exe", true)) << c.what << ": this program is no holder";
        EXPECT_EQ (stateOf (c.file), before) << c.what;
        EXPECT_TRUE (c.file.existsAsFile()) << c.what << ": asking took the file away";
    }

    // With the views gone nothing holds them, and asking left each one deletable.
    UnmapViewOfFile (view);
    ASSERT_TRUE (otherProgram.end());

    for (auto& c : cases)
    {
        EXPECT_FALSE (win32().findHolders (c.file).inUse) << c.what << ", the view gone";
        EXPECT_TRUE (c.file.deleteFile()) << c.what;
    }
}

// platform_checks_wine.sh restarts the prefix afterwards (wineboot -r) and checks the file is gone.
TEST (Win32Platform, ADeletionAtTheNextRestartWaitsInTheSessionManagersList)
{
    auto file = ownFolder().getChildFile (text ("restart\\Quorvex \xc3\xa9 old.dll"));
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_TRUE (file.replaceWithText ("the version a host still had loaded"));

    ASSERT_TRUE (win32().deleteAtNextRestart (file));
    EXPECT_TRUE (file.existsAsFile()) << "deleted only at the restart";

    auto names = pendingRenames();
    auto index = names.indexOf ("\\??\\" + file.getFullPathName(), true);
    ASSERT_GE (index, 0) << names.joinIntoString (" | ");
    EXPECT_TRUE (names[index + 1].isEmpty()) << "a deletion: no new name";
}

TEST (Win32Platform, FreeSpaceIsThatOfTheVolumeAPathIsOrWillBeOn)
{
    struct Case
    {
        const char* what;
        juce::String path;
        std::optional<juce::String> volume;
    };
    const Case cases[] = {
        { "folders not made yet", "C:\\some\\missing\\dir", "C:\\" },
        { "an existing folder", ownFolder().getFullPathName(), "C:\\" },
        { "a file", win32().getOwnExecutablePath(), "C:\\" },
        { "a drive that is not there", "Q:\\Plug-Ins\\VST3", std::nullopt },
    };

    for (auto& c : cases)
    {
        auto space = win32().findVolumeSpace (juce::File (c.path));
        ASSERT_EQ (space.has_value(), c.volume.has_value()) << c.what;

        if (space.has_value())
        {
            EXPECT_TRUE (space->volume.equalsIgnoreCase (*c.volume)) << c.what << ": " << space->volume;
            EXPECT_GT (space->freeBytes, 0) << c.what;
        }
    }
}
