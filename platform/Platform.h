#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace ZovAudio
{

/** Everything the installer needs from the operating system, in one place.

    The Windows build talks to shell32, advapi32 and kernel32; the Linux build uses a small
    stand-in so that every part above this seam builds, runs and is tested natively.
    Nothing outside platform/ knows which of the two it runs on.
*/
class Platform
{
public:
    virtual ~Platform() = default;

    enum class SpecialFolder
    {
        roamingAppData,          // CSIDL_APPDATA
        commonAppData,           // CSIDL_COMMON_APPDATA
        localAppData,            // CSIDL_LOCAL_APPDATA
        userProgramFilesCommon   // FOLDERID_UserProgramFilesCommon, else <localAppData>\Programs\Common
    };

    /** The folder, or an empty path when the system cannot name it. */
    virtual juce::String getSpecialFolderPath (SpecialFolder) = 0;

    /** The folder of the system's own programs in its native spelling (Windows: GetSystemDirectoryW,
        "C:\Windows\system32"; the stand-in: "C:\Windows\System32"), or "" when the system cannot
        name it. A system program another program starts for the installation is named by its
        path there, never by a bare name that Windows looks for in the starter's folders first. */
    virtual juce::String getSystemProgramsFolder() = 0;

    /** True when the process's effective token holds the local Administrators group. */
    virtual bool isRunningAsAdmin() = 0;

    /** The running executable's full path, or "" when it cannot be obtained. */
    virtual juce::String getOwnExecutablePath() = 0;

    enum class LaunchResult
    {
        started,
        cancelled,
        failed
    };

    /** What an elevated start came to. For `failed`, systemMessage is the system's own text
        for the error (on Windows FormatMessageW's, e.g. "File not found.") and systemErrorCode
        its number; both are empty for `started` and `cancelled`. */
    struct LaunchOutcome
    {
        LaunchResult result = LaunchResult::failed;
        juce::String systemMessage;
        int systemErrorCode = 0;
    };

    /** Starts the given executable with administrator rights and these arguments (each one
        reaches the copy as it is, quoted the way Windows programs split their command line).
        `cancelled` means the user refused the elevation prompt. */
    virtual LaunchOutcome launchElevated (const juce::String& executablePath, const juce::StringArray& arguments) = 0;

    /** `size` bytes from the system's cryptographic random source; false when it gives none. */
    virtual bool fillRandomBytes (void* destination, size_t size) = 0;

    /** Maps an installation path as written in a manifest ("C:/Program Files/...") to a file
        on this system. Windows takes it as it is. */
    virtual juce::File fileForPath (const juce::String& path) = 0;

    /** The native spelling of a file's full path, as Windows programs and scripts see it. */
    virtual juce::String nativePathOf (const juce::File& file) = 0;

    //==============================================================================
    // The registry: the machine-wide hive (HKEY_LOCAL_MACHINE, 32-bit view of the key names
    // given), which only administrators change, or the current user's (HKEY_CURRENT_USER).

    enum class Hive
    {
        machine,
        user
    };

    /** Creates (or opens) the key. False when that fails. */
    virtual bool createRegistryKey (Hive hive, const juce::String& keyPath) = 0;

    /** Opens the existing key with full access, writes a REG_SZ value and closes it.
        False when the key cannot be opened; the write's own result is not examined. */
    virtual bool setRegistryString (Hive hive, const juce::String& keyPath, const juce::String& valueName,
                                    const juce::String& value) = 0;

    /** As setRegistryString, for a REG_DWORD value. */
    virtual bool setRegistryDword (Hive hive, const juce::String& keyPath, const juce::String& valueName,
                                   juce::uint32 value) = 0;

    /** A REG_SZ value of an existing key (readable without administrator rights), or nothing when
        the key or the value is missing or is not a string. */
    virtual std::optional<juce::String> getRegistryString (Hive hive, const juce::String& keyPath, const juce::String& valueName) = 0;

    /** Removes a value of an existing key. True when it is gone (also when it was never there). */
    virtual bool deleteRegistryValue (Hive hive, const juce::String& keyPath, const juce::String& valueName) = 0;

    /** Removes a key that has no subkeys, with its values. True when it is gone (also when it was
        never there). */
    virtual bool deleteRegistryKey (Hive hive, const juce::String& keyPath) = 0;

    /** The bytes of `text` in the code page the command interpreter reads batch files in
        (Windows: the OEM code page, where every console starts), or nothing when a character of
        it has no place there. The Linux stand-in's consoles read UTF-8. */
    virtual std::optional<juce::MemoryBlock> encodeForBatchFile (const juce::String& text) = 0;

    /** Marks a file hidden and read-only; failures are ignored. */
    virtual void setHiddenAndReadOnly (const juce::File& file) = 0;

    //==============================================================================
    /** A file being written from its start, as createFile opens it: one open of the file for
        all of its bytes and its times. Destroyed without close(), it is closed as it stands. */
    class NewFile
    {
    public:
        virtual ~NewFile() = default;

        /** Writes all `size` bytes, or fails with the system's reason (a full disk says so). */
        virtual juce::Result write (const void* data, size_t size) = 0;

        /** Gives the file `time` as its last-write and last-access time, and as its creation time
            where the system keeps one (as far as the system allows: a time it refuses is no
            failure), then closes it. Nothing is forced to the disk: a failed write has already
            failed in write(). Fails when closing does. */
        virtual juce::Result close (juce::Time time) = 0;
    };

    /** Creates `file` new and opens it for writing; null, with the system's reason in `failure`,
        when it cannot. A name that is taken fails, whatever has it (a file, a link, a dangling
        link): what is written never lands anywhere but at a name the run has just made. */
    virtual std::unique_ptr<NewFile> createFile (const juce::File& file, juce::Result& failure) = 0;

    //==============================================================================
    // Files the installer keeps for itself below a folder that any program running with the
    // user's rights can change (the roaming application data), and every file a run deletes,
    // moves or replaces for itself (its temporary names, the journal, the record, the script, the
    // icon: `root` is the folder they lie in). They are used only where they
    // are plain: neither the file nor a folder between `root` and it may be a symbolic link, a
    // junction or another reparse point, nor lead anywhere else (under Wine a link to a file is
    // no reparse point: the path the system opened must be the path asked for). A volume mount
    // point or a drive letter is no such link. `root` itself is taken as it is. Each build's
    // OwnFiles (platform/OwnFilesLinux.cpp or OwnFilesWin32.cpp) does the work.

    enum class OwnFileResult
    {
        done,     // read, written or deleted
        absent,   // nothing there (or a folder on its way is missing)
        refused   // not plain, or the system failed: left as it is
    };

    /** Reads the whole file through the handle that was checked. A file longer than `maxBytes`
        is not read: `done`, with no content. */
    virtual OwnFileResult readOwnFile (const juce::File& root, const juce::File& file, juce::int64 maxBytes,
                                       juce::MemoryBlock& content);

    /** Replaces the file (absent or plain) with a new one holding `content`, written beside it
        and moved over it; missing folders below `root` are made. */
    virtual OwnFileResult writeOwnFile (const juce::File& root, const juce::File& file, const juce::MemoryBlock& content);

    /** Deletes the file through the handle that was checked, read-only or not. */
    virtual OwnFileResult deleteOwnFile (const juce::File& root, const juce::File& file);

    /** Gives the file (plain) the name `to` below `root`, which must be free and its folder there
        and plain: `absent` when there is no file, `refused` when the name is taken or something
        on the way is not plain. One rename by the system; attributes and times stay. */
    virtual OwnFileResult moveOwnFile (const juce::File& root, const juce::File& from, const juce::File& to);

    /** The same for a folder (plain, itself no link), with all it holds. */
    virtual OwnFileResult moveOwnFolder (const juce::File& root, const juce::File& from, const juce::File& to);

    /** True when `path` or a folder between `root` and it is a link, junction or other reparse
        point, or leads elsewhere, as above: writing there could land outside `root`. A part of
        the path that does not exist yet is no link. */
    virtual bool leadsThroughLink (const juce::File& root, const juce::File& path);

    /** `path` as the system resolves it, native ("C:\\..."): the nearest part of it that exists
        with its links and junctions followed and its short (8.3) names long, then the rest as
        written. "" when the system cannot say (no such drive, a network path). A rule about
        where something may live is applied to this, not to the text a user or a manifest wrote. */
    virtual juce::String resolvedPathOf (const juce::File& path);

    //==============================================================================
    // Who may change a folder. Accounts and groups are named by their security identifiers
    // ("S-1-5-32-544" for Administrators).

    struct FolderAccess
    {
        juce::String owner;            // the folder's owner
        juce::StringArray writers;     // every account or group an entry of its access list lets write,
                                       // add, delete or change the rights, to the folder or what it holds
        juce::String runningAccount;   // the account this process runs as
    };

    /** The folder's owner and who may change it; nothing when the system cannot tell. */
    virtual std::optional<FolderAccess> folderAccess (const juce::File& folder) = 0;

    /** Gives a folder the run has just made an access list of its own, not inherited: only
        Administrators and SYSTEM may change it or what it holds, users may read it. */
    virtual bool protectFolder (const juce::File& folder) = 0;

    //==============================================================================
    // Files a run is about to replace, and the disks it writes to.

    /** Whether another program holds `file` so that it cannot be replaced now, and which. */
    struct FileHolders
    {
        bool inUse = false;           // a sharing violation on an exclusive open (a denied access is not one),
                                      // or a view another program has mapped, which keeps it from being deleted
        juce::StringArray programs;   // the programs holding it, as the system names them; may be empty
    };

    /** Tries `file` (an existing file) for exclusive write access and, on Windows, whether the
        system would let it be deleted (a mapped view refuses that), without changing it. When it is
        in use, names the programs holding it: Windows asks the Restart Manager (the application's
        name) and, where that names none (Wine's always answers "nobody"), looks for the file among
        the modules every process has loaded (the program's file name). */
    virtual FileHolders findHolders (const juce::File& file) = 0;

    /** Has the system delete `file` at the next restart (Windows: MoveFileExW with
        MOVEFILE_DELAY_UNTIL_REBOOT, which needs administrator rights). False when it refuses. */
    virtual bool deleteAtNextRestart (const juce::File& file) = 0;

    /** The volume `path` lies on (or would lie on: the nearest folder above it that exists) and its
        free bytes for this process; nothing when the system cannot tell. */
    struct VolumeSpace
    {
        juce::String volume;   // Windows: the volume's path ("C:\"); the stand-in: its mount point
        juce::int64 freeBytes = 0;
    };

    virtual std::optional<VolumeSpace> findVolumeSpace (const juce::File& path) = 0;

    //==============================================================================
    // The lock an installation holds while it runs: a file opened by this process alone (LockFiles.h;
    // LockFilesWin32.cpp, LockFilesLinux.cpp).

    /** Held until destroyed or until the process ends, however it ends: the system closes it. */
    struct HeldLock
    {
        virtual ~HeldLock() = default;
    };

    enum class LockAnswer
    {
        held,            // this process holds it now
        heldElsewhere,   // another process has the file open (Linux: locked)
        unusable         // no plain file can be held at the name (a link, a folder, a file of
                         // someone else's that cannot be opened) or the system failed: nothing held
    };

    struct LockAttempt
    {
        LockAnswer answer = LockAnswer::unusable;
        std::unique_ptr<HeldLock> lock;   // while answer is held
    };

    /** Holds `file` for this process alone, never through a link: made new (Windows: shared with
        nobody, open to the running account, Administrators and SYSTEM only, gone when closed), or,
        when a plain file is there, opened as it is and left unchanged, unless it holds what a
        lock file this call made holds (one a power cut left): that one goes when released. The
        folder is taken as it is (the stand-in makes it when missing). */
    virtual LockAttempt holdLockFile (const juce::File& file);

    //==============================================================================
    // The machine (Machine.h; MachineWin32.cpp, MachineLinux.cpp).

    /** The VST3 folders hosts scan by themselves: the machine's and the user's, native. */
    virtual juce::StringArray vst3FoldersHostsScan();

    /** The processor architecture of the machine itself, as a manifest names it: "x64", "arm64",
        else "x86" or "unknown". An x64 program emulated on an ARM64 machine is told "arm64". */
    virtual juce::String nativeMachine();

    //==============================================================================
    // The user's own view of the files (FileManager.h; FileManagerWin32.cpp, FileManagerLinux.cpp).

    /** The command line that opens the system's file manager on `folder` with `item` selected
        (Windows: "C:\Windows\explorer.exe" /select,"C:\...\item", Explorer by its full path), or
        on the folder alone when `item` is "". */
    virtual juce::String fileManagerCommand (const juce::String& folder, const juce::String& item);

    /** Starts `commandLine` as a program of its own, not waited for; false when the system
        refuses to start it. Windows: the program must be named by its quoted full path (else
        false: a bare name would be looked for in the installer's own and current folders first),
        and starts in its own folder. */
    virtual bool startProgram (const juce::String& commandLine);

    /** True when this Windows build runs under Wine rather than on Windows itself. */
    virtual bool isRunningUnderWine() { return false; }

    /** `path` with the nearest part of it that exists in its short (8.3) names, then the rest as
        written ("C:\PROGRA~1\VENDOR~1\Uninstall.bat"); "" where the system keeps no such names
        (the Linux stand-in) or cannot say. */
    virtual juce::String shortPathOf (const juce::File&) { return {}; }

    /** The calling thread's stack, one frame a line, for the crash log. */
    virtual juce::String getStackBacktrace() = 0;

    //==============================================================================
    /** The platform in use: the native one unless a test has put another in place. */
    static Platform& get();

    // For tests only: a test's own platform stands in for the native one, and passes on to it
    // what it does not change.
    /** The native implementation of this build. */
    static Platform& native();

    /** Puts another implementation in place for as long as the object lives. */
    struct ScopedOverride
    {
        explicit ScopedOverride (Platform& replacement);
        ~ScopedOverride();

    private:
        Platform* previous;
        JUCE_DECLARE_NON_COPYABLE (ScopedOverride)
    };
};

}   // namespace ZovAudio
