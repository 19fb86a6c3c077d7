/*
 * Gives engine tests a machine of their own: a temporary drive root, a host that gathers the log,
 * and a platform whose answers can be replaced one by one. The drive root is announced through
 * environment variables, which belong to the whole process, so one ScopedDrives should be alive at
 * a time. PlatformWithFaults hands a call on to the native platform unless a test has set the
 * matching field; launches and started programs are recorded and not carried out. Tests put it in
 * place with Platform::ScopedOverride.
 */
#pragma once

#include "engine/InstallationOutcome.h"
#include "platform/Platform.h"

#include <juce_core/juce_core.h>
#include <cstdlib>

namespace ZovAudio::Testing
{

/** A fresh drive root (ZOV_DRIVES) for one test: drive C, the machine registry and all. */
struct ScopedDrives
{
    ScopedDrives()
    {
        // createTempFile picks an unused name but makes nothing on disk, so the folder has to be
        // created before anything uses the root.
        root.createDirectory();
        setenv ("ZOV_DRIVES", root.getFullPathName().toRawUTF8(), 1);
        setenv ("ZOV_ADMIN", "1", 1);   // the same machine for root and an ordinary user
    }

    ~ScopedDrives()
    {
        // The variables are removed, not set back to earlier values, so settings made outside the
        // test do not survive it.
        unsetenv ("ZOV_ADMIN");
        unsetenv ("ZOV_DRIVES");
        root.deleteRecursively();
    }

    juce::File driveC() const { return root.getChildFile ("drive_c"); }

    /** The values of a key below HKEY_LOCAL_MACHINE as the Linux stand-in keeps them:
        "name<TAB>type<TAB>data" lines in the order of first write. */
    juce::StringArray registryValues (const juce::String& keyPath) const
    {
        auto file = root.getChildFile ("registry/HKEY_LOCAL_MACHINE");

        // The key becomes nested folders, one for each part between backslashes: "Software\Zov" is
        // read from registry/HKEY_LOCAL_MACHINE/Software/Zov/values.txt. Characters that a file
        // name cannot hold are dropped from a part.
        for (auto& part : juce::StringArray::fromTokens (keyPath, "\\", {}))
            file = file.getChildFile (juce::File::createLegalFileName (part));

        juce::StringArray lines;
        // A missing file reads as empty text, so a key that does not exist and a key without
        // values both give an empty list.
        lines.addLines (file.getChildFile ("values.txt").loadFileAsString());
        lines.removeEmptyStrings();
        return lines;
    }

    juce::File root { juce::File::createTempFile ("drives") };
};

/** A host for a run on the test's own thread: every log line kept, no pauses, no stop. */
struct QuietHost final : InstallationHost
{
    void log (const juce::String& line) override { lines.add (line); }
    bool shouldStop() override { return false; }
    void pause (int) override {}

    juce::StringArray lines;
};

/** The native platform with single answers replaced: for faults that cannot be made for real. */
struct PlatformWithFaults : public Platform
{
    juce::String getSpecialFolderPath (SpecialFolder f) override
    {
        if (specialFolder)
            return specialFolder (f);

        return native().getSpecialFolderPath (f);
    }

    juce::String getSystemProgramsFolder() override { return native().getSystemProgramsFolder(); }

    bool isRunningAsAdmin() override
    {
        return admin.has_value() ? *admin : native().isRunningAsAdmin();
    }

    juce::String getOwnExecutablePath() override
    {
        return ownPath.has_value() ? *ownPath : native().getOwnExecutablePath();
    }

    LaunchOutcome launchElevated (const juce::String& path, const juce::StringArray& arguments) override
    {
        // Recorded before the result is considered, so refused and failed launches are listed too.
        // Paths and arguments are added together and share their index. The arguments are joined
        // with blanks, so one that holds a blank looks like two.
        launchedPaths.add (path);
        launchedArguments.add (arguments.joinIntoString (" "));
        // Message and error code are filled in for a failure alone; a started or cancelled launch
        // returns an empty text and 0.
        return { launchResult, launchResult == LaunchResult::failed ? launchMessage : juce::String(),
                 launchResult == LaunchResult::failed ? 2 : 0 };
    }

    juce::File fileForPath (const juce::String& p) override { return native().fileForPath (p); }

    juce::String nativePathOf (const juce::File& f) override { return native().nativePathOf (f); }

    bool createRegistryKey (Hive hive, const juce::String& key) override
    {
        // With the fault set, the native call is not made, so no key is left behind by the failed
        // attempt.
        return ! failKeyCreation && native().createRegistryKey (hive, key);
    }

    bool setRegistryString (Hive hive, const juce::String& key, const juce::String& name, const juce::String& value) override
    {
        // Fails for the value with this one name and leaves the others to the native platform, so
        // a test can break a registration partway, with earlier values already written.
        // setRegistryDword follows the same rule.
        return name != failOpeningAtValue && native().setRegistryString (hive, key, name, value);
    }

    bool setRegistryDword (Hive hive, const juce::String& key, const juce::String& name, juce::uint32 value) override
    {
        return name != failOpeningAtValue && native().setRegistryDword (hive, key, name, value);
    }

    std::optional<juce::String> getRegistryString (Hive hive, const juce::String& key, const juce::String& name) override
    {
        return native().getRegistryString (hive, key, name);
    }

    bool deleteRegistryValue (Hive hive, const juce::String& key, const juce::String& name) override
    {
        return native().deleteRegistryValue (hive, key, name);
    }

    bool deleteRegistryKey (Hive hive, const juce::String& key) override { return native().deleteRegistryKey (hive, key); }

    void setHiddenAndReadOnly (const juce::File& f) override { native().setHiddenAndReadOnly (f); }
    std::unique_ptr<NewFile> createFile (const juce::File& f, juce::Result& failure) override
    {
        return native().createFile (f, failure);
    }
    FileHolders findHolders (const juce::File& f) override { return native().findHolders (f); }
    bool deleteAtNextRestart (const juce::File& f) override { return native().deleteAtNextRestart (f); }
    std::optional<FolderAccess> folderAccess (const juce::File& f) override
    {
        return access ? access (f) : native().folderAccess (f);
    }

    bool protectFolder (const juce::File& f) override { return native().protectFolder (f); }

    OwnFileResult deleteOwnFile (const juce::File& root, const juce::File& file) override
    {
        // A file that is not refused goes to the base class's own implementation, not to native()
        // as in most other calls; moveOwnFolder does the same.
        return refusesDeleting && refusesDeleting (file) ? OwnFileResult::refused : Platform::deleteOwnFile (root, file);
    }

    OwnFileResult moveOwnFolder (const juce::File& root, const juce::File& from, const juce::File& to) override
    {
        // Counts down with each refusal: set to 2, it refuses two moves and lets the third
        // through, which lets a test exercise repeated attempts.
        if (refusedFolderMoves > 0)
        {
            --refusedFolderMoves;
            return OwnFileResult::refused;
        }

        return Platform::moveOwnFolder (root, from, to);
    }

    std::optional<VolumeSpace> findVolumeSpace (const juce::File& f) override
    {
        return volumeSpace ? volumeSpace (f) : native().findVolumeSpace (f);
    }
    juce::String getStackBacktrace() override { return native().getStackBacktrace(); }
    bool fillRandomBytes (void* bytes, size_t size) override { return native().fillRandomBytes (bytes, size); }

    std::optional<juce::MemoryBlock> encodeForBatchFile (const juce::String& text) override
    {
        return batchFileCodePage ? batchFileCodePage (text) : native().encodeForBatchFile (text);
    }

    juce::String nativeMachine() override { return machine.has_value() ? *machine : native().nativeMachine(); }

    // Recorded, not started: what the system would have been asked to run.
    bool startProgram (const juce::String& commandLine) override
    {
        // Reports success although nothing runs, so the caller carries on as after a real start.
        startedPrograms.add (commandLine);
        return true;
    }

    // An empty function here, as with the other function fields, means that the native answer or
    // the base class's is used. Once set, it answers for all folders, so a test that wants to
    // change one has to supply the rest itself.
    std::function<juce::String (SpecialFolder)> specialFolder;
    juce::StringArray startedPrograms;
    // Unset means that the real answer is asked for, which depends on who runs the test; false is
    // an answer of its own.
    std::optional<bool> admin;
    std::optional<juce::String> machine;   // any architecture the test plays: "x64", "arm64"
    std::optional<juce::String> ownPath;
    juce::StringArray launchedArguments;
    // Failure is the default, so a test that expects a started or cancelled launch has to say so.
    LaunchResult launchResult = LaunchResult::failed;
    juce::String launchMessage = "The system cannot find the file specified.";
    juce::StringArray launchedPaths;
    bool failKeyCreation = false;
    juce::String failOpeningAtValue;
    int refusedFolderMoves = 0;                                // the next folder moves refused, as while a scanner holds a file in the folder
    std::function<bool (const juce::File&)> refusesDeleting;   // files the system will not delete (held, denied)
    std::function<std::optional<juce::MemoryBlock> (const juce::String&)> batchFileCodePage;
    std::function<std::optional<VolumeSpace> (const juce::File&)> volumeSpace;
    std::function<std::optional<FolderAccess> (const juce::File&)> access;
};

}   // namespace ZovAudio::Testing
