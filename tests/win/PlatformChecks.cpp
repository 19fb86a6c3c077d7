// The Win32 platform layer against the real system (Wine in CI). Run from a folder whose name
// goes beyond ASCII, as platform_checks_wine.sh does: "C:\users\José Test\".
#include <gtest/gtest.h>

#include "CopyOfItself.h"
#include "CrashLogCheck.h"
#include "platform/Platform.h"

#include <windows.h>
#include <dxgi.h>

using namespace ZovAudio;

namespace
{
Platform& win32() { return Platform::native(); }

juce::String text (const char* utf8) { return juce::String (juce::CharPointer_UTF8 (utf8)); }

juce::String environmentVariable (const wchar_t* name)
{
    WCHAR value[32768] = {};
    auto length = GetEnvironmentVariableW (name, value, 32768);
    return juce::String (value, (size_t) length);
}

juce::File ownFolder()
{
    return juce::File (win32().getOwnExecutablePath()).getParentDirectory();
}

bool containsBeyondAscii (const juce::String& s)
{
    for (auto c : s)
        if (c > 127)
            return true;

    return false;
}

// The copy started through the shell runs on its own; its report ends the wait. The bound
// only keeps a copy that never starts from hanging the run.
bool waitForFile (const juce::File& file)
{
    for (int i = 0; i < 1200 && ! file.existsAsFile(); ++i)
        Sleep (50);

    return file.existsAsFile();
}

juce::String registryString (const juce::String& key, const juce::String& name, DWORD& numBytes)
{
    WCHAR data[1024] = {};
    numBytes = sizeof (data);
    DWORD type = 0;

    if (RegGetValueW (HKEY_LOCAL_MACHINE, key.toWideCharPointer(), name.toWideCharPointer(),
                      RRF_RT_REG_SZ, &type, data, &numBytes)
        != ERROR_SUCCESS)
        return "<missing>";

    return juce::String (data);
}
}

TEST (Win32Platform, SpecialFoldersAreTheSystemsOwn)
{
    auto roaming = win32().getSpecialFolderPath (Platform::SpecialFolder::roamingAppData);
    auto common = win32().getSpecialFolderPath (Platform::SpecialFolder::commonAppData);

    EXPECT_TRUE (juce::File (roaming).isDirectory()) << roaming;
    EXPECT_TRUE (juce::File (common).isDirectory()) << common;
    // The environment holds the same two folders, but the case of the letters may differ, which
    // Windows paths ignore.
    EXPECT_TRUE (roaming.equalsIgnoreCase (environmentVariable (L"APPDATA"))) << roaming;
    EXPECT_TRUE (common.equalsIgnoreCase (environmentVariable (L"ProgramData"))) << common;
}

TEST (Win32Platform, WineRunsProgramsAsAdministrator)
{
    // On Windows the answer is true only for an elevated process; Wine grants the rights to all.
    EXPECT_TRUE (win32().isRunningAsAdmin());
}

TEST (Win32Platform, UnderWineTheDisplayFactoryListsNoAdaptersSoNoVblankThreadSpins)
{
    ASSERT_TRUE (win32().isRunningUnderWine());

    IDXGIFactory* factory = nullptr;
    ASSERT_EQ (CreateDXGIFactory (__uuidof(IDXGIFactory), reinterpret_cast<void**> (&factory)), S_OK);
    ASSERT_NE (factory, nullptr);

    IDXGIAdapter* adapter = nullptr;
    EXPECT_EQ (factory->EnumAdapters (0, &adapter), DXGI_ERROR_NOT_FOUND);
    EXPECT_EQ (adapter, nullptr);

    IUnknown* unknown = nullptr;
    EXPECT_EQ (factory->QueryInterface (__uuidof(IUnknown), reinterpret_cast<void**> (&unknown)), S_OK);
    EXPECT_EQ (unknown->Release(), 1u);
    EXPECT_EQ (factory->Release(), 0u);
}

// A path a manifest, a record or a journal gives: a drive-relative one ("C:name") is taken from the
// drive's root, as on the Linux stand-in, so every path has a separator and looking up its folders ends.
TEST (Win32Platform, APathWithADriveAndNoSeparatorIsTakenFromTheDrivesRoot)
{
    auto& platform = win32();

    for (auto [given, expected] : { std::pair { "C:escape.txt", "C:\\escape.txt" }, { "C:", "C:\\" }, { "d:a\\b", "d:\\a\\b" }, { "C:\\Program Files\\X", "C:\\Program Files\\X" }, { "C:/Program Files/X", "C:\\Program Files\\X" } })
    {
        auto file = platform.fileForPath (given);
        EXPECT_EQ (platform.nativePathOf (file), juce::File (expected).getFullPathName()) << given;
        EXPECT_FALSE (file.isAChildOf (juce::File ("C:\\Program Files\\Zov Audio"))) << given;
    }
}

TEST (Win32Platform, OwnPathKeepsCharactersBeyondAscii)
{
    auto own = win32().getOwnExecutablePath();

    EXPECT_TRUE (juce::File (own).existsAsFile()) << own;
    EXPECT_TRUE (juce::File::isAbsolutePath (own)) << own;
    // From a folder with a plain ASCII name the checks would pass without showing that such
    // characters survive.
    ASSERT_TRUE (containsBeyondAscii (own)) << "run these checks from a folder such as C:\\users\\Jos\xc3\xa9 Test";
    EXPECT_EQ (ownFolder().getFileName(), text ("Jos\xc3\xa9 Test"));
}

TEST (Win32Platform, StartsACopyOfItselfThroughTheShellWithItsArguments)
{
    auto folder = ownFolder().getChildFile (text ("Copie d\xc3\xa9j\xc3\xa0 vue"));
    auto copy = folder.getChildFile (text ("Installer \xc3\xa9.exe"));
    auto marker = folder.getChildFile ("started.txt");
    // Clears what an earlier run left: an old started.txt would end the wait before the new copy
    // has reported.
    folder.deleteRecursively();
    ASSERT_TRUE (folder.createDirectory());
    ASSERT_TRUE (juce::File (win32().getOwnExecutablePath()).copyFileTo (copy));

    // Each reaches the copy as it is, however Windows would otherwise split or unquote it.
    const juce::StringArray arguments { "--handover=00ff", text ("with blanks \"quotes\" and \xc3\xa9"), "ends in \\",
                                        "C:\\My VST3\\", "" };

    // The copy inherits this process's environment and finds there where to report. The variable
    // is removed right after the start, so that programs started later do not take themselves for
    // such a copy.
    SetEnvironmentVariableW (Checks::markerVariable, marker.getFullPathName().toWideCharPointer());
    auto outcome = win32().launchElevated (copy.getFullPathName(), arguments);
    SetEnvironmentVariableW (Checks::markerVariable, nullptr);

    // Ends the test when nothing was started; otherwise the wait below would run its full minute.
    ASSERT_EQ (outcome.result, Platform::LaunchResult::started) << outcome.systemMessage;
    EXPECT_TRUE (outcome.systemMessage.isEmpty());
    ASSERT_TRUE (waitForFile (marker));

    juce::StringArray report;
    report.addLines (marker.loadFileAsString());
    ASSERT_GE (report.size(), 2);
    EXPECT_TRUE (report[0].equalsIgnoreCase (copy.getFullPathName())) << report[0];
    // A StringArray returns an empty string for an index past its end, so the comparison below
    // could not tell a lost last argument from the empty one that was sent. This count can.
    ASSERT_EQ (report[1], juce::String (arguments.size())) << "arguments given to the copy";

    for (int i = 0; i < arguments.size(); ++i)
        EXPECT_EQ (report[2 + i], arguments[i]) << i;
}

// platform_checks_wine.sh plants, beside this program, "links\roaming" and "links\dest" with
// Unix links in them (Wine reports them as no reparse point) and a file elsewhere they point to;
// it checks afterwards that the file elsewhere is unchanged.
TEST (Win32Platform, OwnFilesAreUsedOnlyWherePlainUnderWine)
{
    using R = Platform::OwnFileResult;
    // The folder that each call gets beside the file: links are looked for on the way from here to
    // the file.
    auto root = ownFolder().getChildFile ("links\\roaming");
    auto app = root.getChildFile ("Zov Audio\\App");
    ASSERT_TRUE (app.isDirectory()) << "prepared by platform_checks_wine.sh";

    // What each call should answer. The loop runs them as read, write, move and delete, which is
    // not quite the order of the fields.
    struct Case
    {
        const char* what;
        juce::File file;
        R read, write, remove, move;
    };
    // Only the first read meets the state described. For "no file yet" and "no folder yet" it
    // finds nothing, but the write then creates the file, with its folders where needed, so that
    // moving and deleting have something to work on and are done. Behind a link all four are
    // refused.
    const Case cases[] = {
        { "plain file", app.getChildFile ("plain.properties"), R::done, R::done, R::done, R::done },
        { "no file yet", app.getChildFile ("new.properties"), R::absent, R::done, R::done, R::done },
        { "no folder yet", root.getChildFile ("New Company\\App\\x.properties"), R::absent, R::done, R::done, R::done },
        { "file is a link elsewhere", app.getChildFile ("linked.properties"), R::refused, R::refused, R::refused, R::refused },
        { "folder is a link elsewhere", root.getChildFile ("Linked Company\\App\\x.properties"), R::refused, R::refused, R::refused, R::refused },
    };

    // Seven bytes, the text without its terminator.
    const juce::MemoryBlock content ("written", 7);

    for (auto& c : cases)
    {
        juce::MemoryBlock read;
        EXPECT_EQ (win32().readOwnFile (root, c.file, 1000, read), c.read) << c.what;
        EXPECT_EQ (win32().writeOwnFile (root, c.file, content), c.write) << c.what;

        // Where the write went through, a second read must return the new bytes, whatever the
        // first one found.
        if (c.write == R::done)
        {
            EXPECT_EQ (win32().readOwnFile (root, c.file, 1000, read), R::done) << c.what;
            EXPECT_EQ (read.toString(), "written") << c.what;
        }

        // Moved away and back where it can be: by the handle that was checked, never over a name.
        auto moved = c.file.getSiblingFile ("moved.properties");
        EXPECT_EQ (win32().moveOwnFile (root, c.file, moved), c.move) << c.what;

        if (c.move == R::done)
        {
            EXPECT_TRUE (moved.existsAsFile() && ! c.file.exists()) << c.what;
            EXPECT_EQ (win32().moveOwnFile (root, moved, c.file), R::done) << c.what;
        }

        // Comes last because the steps before need the file; it also removes what the case has
        // written.
        EXPECT_EQ (win32().deleteOwnFile (root, c.file), c.remove) << c.what;
        if (c.remove == R::done)
            EXPECT_FALSE (c.file.existsAsFile()) << c.what;
    }

    // The plain and the new file are deleted by now; the one left is linked.properties, whose
    // deletion was refused.
    EXPECT_EQ (app.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << "no temporary file left";
}

// A move never replaces a name that is taken; a read-only file is deleted all the same.
TEST (Win32Platform, OwnFilesAreMovedOnlyToAFreeNameAndDeletedReadOnlyOrNot)
{
    using R = Platform::OwnFileResult;
    auto root = ownFolder().getChildFile ("own moves");
    root.deleteRecursively();
    ASSERT_TRUE (root.createDirectory());
    auto from = root.getChildFile ("from.txt"), taken = root.getChildFile ("taken.txt");
    ASSERT_TRUE (from.replaceWithText ("ours") && taken.replaceWithText ("someone's"));

    EXPECT_EQ (win32().moveOwnFile (root, from, taken), R::refused);
    EXPECT_EQ (from.loadFileAsString(), "ours");
    EXPECT_EQ (taken.loadFileAsString(), "someone's");

    win32().setHiddenAndReadOnly (from);
    EXPECT_EQ (win32().deleteOwnFile (root, from), R::done);
    EXPECT_FALSE (from.exists());

    // A folder moves whole, with what it holds, only as a folder and only to a free name.
    // The binary lies two folders deep, as in an AAX bundle: Contents\x64\Plug.aaxplugin.
    constexpr char bundleBinary[] = "Contents\\x64\\Plug.aaxplugin";
    static_assert (bundleBinary[8] == '\\' && bundleBinary[12] == '\\', "a path of three names, not one flat name");
    auto folder = root.getChildFile ("Bundle.zov-new"), placed = root.getChildFile ("Bundle");
    ASSERT_TRUE (folder.getChildFile (bundleBinary).create());
    ASSERT_TRUE (folder.getChildFile ("Contents").getChildFile ("x64").isDirectory());
    EXPECT_EQ (win32().moveOwnFile (root, folder, placed), R::refused) << "a folder is no file";
    EXPECT_EQ (win32().moveOwnFolder (root, taken, placed), R::refused) << "a file is no folder";
    EXPECT_EQ (win32().moveOwnFolder (root, folder, taken), R::refused) << "a name that is taken";
    EXPECT_EQ (win32().moveOwnFolder (root, folder, placed), R::done);
    EXPECT_TRUE (placed.getChildFile ("Contents").getChildFile ("x64").getChildFile ("Plug.aaxplugin").existsAsFile());
    EXPECT_FALSE (folder.exists());
    root.deleteRecursively();
}

// What the system answers about who may change a folder, and to an access list of the run's own.
// Wine keeps one descriptor for every file (its owner the Wine user): the answers are checked for
// what they are, not read back after a change.
TEST (Win32Platform, FolderAccessIsReadAndAFolderCanBeProtected)
{
    auto folder = ownFolder().getChildFile ("protected");
    ASSERT_TRUE (folder.createDirectory());

    auto access = win32().folderAccess (folder);
    ASSERT_TRUE (access.has_value());
    // Accounts are compared as SID strings, which start with "S-1-"; those beginning "S-1-5-"
    // belong to the Windows NT authority, as user accounts do.
    EXPECT_TRUE (access->owner.startsWith ("S-1-")) << access->owner;
    EXPECT_TRUE (access->runningAccount.startsWith ("S-1-5-")) << access->runningAccount;

    for (auto& writer : access->writers)
        EXPECT_TRUE (writer.startsWith ("S-1-")) << writer;

    // The account that runs the checks must still be able to read the access list once the folder
    // is protected.
    EXPECT_TRUE (win32().protectFolder (folder));
    EXPECT_TRUE (win32().folderAccess (folder).has_value());
    // A folder that does not exist gives no answer at all, which a caller can tell from a folder
    // with an empty list of writers.
    EXPECT_FALSE (win32().folderAccess (folder.getChildFile ("missing")).has_value());
    folder.deleteRecursively();
}

TEST (Win32Platform, LinksInADestinationAreFoundUnderWine)
{
    auto dest = ownFolder().getChildFile ("links\\dest");
    ASSERT_TRUE (dest.isDirectory()) << "prepared by platform_checks_wine.sh";

    // A link counts wherever it stands on the way below dest: as the last part, as Sub is here, or
    // further up, as in the path after it.
    EXPECT_TRUE (win32().leadsThroughLink (dest, dest.getChildFile ("Sub")));
    EXPECT_TRUE (win32().leadsThroughLink (dest, dest.getChildFile ("Sub\\Contents\\x.dll")));
    EXPECT_TRUE (win32().leadsThroughLink (dest, dest.getChildFile ("linked.vst3")));
    EXPECT_FALSE (win32().leadsThroughLink (dest, dest.getChildFile ("Plain\\x.dll")));
    // Parts that do not exist yet are no links, so a destination still to be created is not
    // reported.
    EXPECT_FALSE (win32().leadsThroughLink (dest, dest.getChildFile ("New\\Deeper\\x.dll")));

    // A drive letter is no such link, nor the folders of the prefix on the way.
    EXPECT_FALSE (win32().leadsThroughLink (juce::File ("C:\\"), dest.getChildFile ("Plain\\x.dll")));
}

TEST (Win32Platform, AFailedStartCarriesTheSystemsMessage)
{
    auto missing = ownFolder().getChildFile (text ("absent \xc3\xa9.exe"));
    auto outcome = win32().launchElevated (missing.getFullPathName(), {});

    EXPECT_EQ (outcome.result, Platform::LaunchResult::failed);
    // The code and the text are checked apart: the code for a caller to act on, the text to show.
    // The text must be the system's description and not start with "Windows error".
    EXPECT_EQ (outcome.systemErrorCode, ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE (outcome.systemMessage.isNotEmpty());
    EXPECT_FALSE (outcome.systemMessage.startsWith ("Windows error")) << outcome.systemMessage;
}

TEST (Win32Platform, MachineValuesKeepNamesAndTextBeyondAscii)
{
    auto key = text ("SOFTWARE\\Zov Audio Checks\\Cl\xc3\xa9 d'essai");
    auto name = text ("Nom \xc3\xa9");
    auto value = text ("Donn\xc3\xa9"
                       "es \xe2\x82\xac \xc3\xa9");

    ASSERT_TRUE (win32().createRegistryKey (Platform::Hive::machine, key));
    ASSERT_TRUE (win32().setRegistryString (Platform::Hive::machine, key, name, value));
    ASSERT_TRUE (win32().setRegistryDword (Platform::Hive::machine, key, "EstimatedSize", 4321));

    DWORD numBytes = 0;
    EXPECT_EQ (registryString (key, name, numBytes), value);
    EXPECT_EQ (numBytes, (DWORD) (((size_t) value.length() + 1) * sizeof (WCHAR)));   // UTF-16 with its terminator

    DWORD size = 0, dataSize = sizeof (size);
    EXPECT_EQ (RegGetValueW (HKEY_LOCAL_MACHINE, key.toWideCharPointer(), L"EstimatedSize",
                             RRF_RT_REG_DWORD, nullptr, &size, &dataSize),
               ERROR_SUCCESS);
    EXPECT_EQ (size, 4321u);

    // Values go only into a key that exists.
    EXPECT_FALSE (win32().setRegistryString (Platform::Hive::machine, key + "\\absent", name, value));

    RegDeleteTreeW (HKEY_LOCAL_MACHINE, L"SOFTWARE\\Zov Audio Checks");
}

TEST (Win32Platform, BatchFileTextTakesTheOemCodePageOrNothingWhenItDoesNotFit)
{
    ASSERT_EQ (GetOEMCP(), 437u) << "run these checks under an English locale, as platform_checks_wine.sh does";

    struct Case
    {
        const char* utf8;
        std::optional<std::string> bytes;
    };
    const Case cases[] = {
        { "del \"C:\\A\\X.vst3\"\r\n", "del \"C:\\A\\X.vst3\"\r\n" },
        { "Caf\xc3\xa9 Na\xc3\xafve.txt", "Caf\x82 Na\x8bve.txt" },
        { "\xe6\x97\xa5\xe6\x9c\xac.txt", std::nullopt },   // Japanese
        { "Price \xe2\x82\xac.txt", std::nullopt },         // the euro sign is not in 437
        { "\xc4\x81.txt", std::nullopt },                   // "a" with macron: no best-fit "a"
        { "", "" },
    };

    for (auto& c : cases)
    {
        auto bytes = win32().encodeForBatchFile (text (c.utf8));
        ASSERT_EQ (bytes.has_value(), c.bytes.has_value()) << c.utf8;

        if (bytes.has_value())
            EXPECT_EQ (std::string (static_cast<const char*> (bytes->getData()), bytes->getSize()), *c.bytes) << c.utf8;
    }
}

TEST (Win32Platform, FilesBecomeHiddenAndReadOnly)
{
    auto file = ownFolder().getChildFile (text ("ic\xc3\xb4ne \xc3\xa9.ico"));
    ASSERT_TRUE (file.replaceWithText ("icon"));

    win32().setHiddenAndReadOnly (file);
    // Asked of the system directly, independent of the layer that set the attributes.
    auto attributes = GetFileAttributesW (file.getFullPathName().toWideCharPointer());

    // The invalid value has all bits set, so without this line both checks below would pass for a
    // file that could not be queried.
    ASSERT_NE (attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_NE (attributes & FILE_ATTRIBUTE_HIDDEN, 0u);
    EXPECT_NE (attributes & FILE_ATTRIBUTE_READONLY, 0u);

    // Back to normal attributes first, as Windows does not delete a read-only file.
    SetFileAttributesW (file.getFullPathName().toWideCharPointer(), FILE_ATTRIBUTE_NORMAL);
    file.deleteFile();
}

TEST (Win32Platform, NewFilesTakeTheirBytesAndAllThreeTimesThroughOneHandle)
{
    auto asTime = [] (const FILETIME& t) {
        ULARGE_INTEGER ticks { { t.dwLowDateTime, t.dwHighDateTime } };
        return juce::Time ((juce::int64) ((ticks.QuadPart - 116444736000000000ULL) / 10000));
    };

    // Made new; a name that is taken is refused and keeps what it holds.
    {
        auto taken = ownFolder().getChildFile ("taken.vst3");
        ASSERT_TRUE (taken.replaceWithText ("an older version"));
        auto refused = juce::Result::ok();
        EXPECT_EQ (win32().createFile (taken, refused), nullptr);
        EXPECT_TRUE (refused.failed());
        EXPECT_EQ (taken.loadFileAsString(), "an older version");
        taken.deleteFile();
    }

    {
        auto file = ownFolder().getChildFile (text ("greff\xc3\xa9.vst3"));
        file.deleteFile();
        const juce::Time time (2020, 1, 2, 3, 4, 6);

        auto opened = juce::Result::ok();
        auto written = win32().createFile (file, opened);
        ASSERT_NE (written, nullptr) << opened.getErrorMessage();
        EXPECT_TRUE (written->write ("new ", 4).wasOk());
        EXPECT_TRUE (written->write ("bytes", 5).wasOk());
        EXPECT_TRUE (written->close (time).wasOk());

        // What the system keeps, read back through a handle of its own.
        FILETIME created {}, accessed {}, lastWritten {};
        auto handle = CreateFileW (file.getFullPathName().toWideCharPointer(), FILE_READ_ATTRIBUTES,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE (handle, INVALID_HANDLE_VALUE);
        ASSERT_TRUE (GetFileTime (handle, &created, &accessed, &lastWritten));
        CloseHandle (handle);

        EXPECT_EQ (asTime (created), time);
        EXPECT_EQ (asTime (accessed), time);
        EXPECT_EQ (asTime (lastWritten), time);
        EXPECT_EQ (file.loadFileAsString(), "new bytes");
        file.deleteFile();
    }

    auto failure = juce::Result::ok();
    EXPECT_EQ (win32().createFile (ownFolder().getChildFile ("missing\\folder\\File.dll"), failure), nullptr);
    EXPECT_TRUE (failure.failed());
    EXPECT_FALSE (failure.getErrorMessage().startsWith ("Windows error")) << failure.getErrorMessage();
}

int main (int argc, char** argv)
{
    // Has to come before the tests: a copy started by the shell check only reports and ends with
    // 0. If it went on, it would run all tests itself and start further copies.
    if (Checks::reportIfStartedAsCopy())
        return 0;

    // Returns at once in a normal run; in the copy that the crash-log check starts, the process
    // ends here.
    Checks::crashIfAsked();

    testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
