#pragma once

#include "platform/Platform.h"

namespace ZovAudio::Testing
{

/** The native platform, except that the roaming application-data folder is one the test chose
    (an empty path stands for a system that cannot name it). In place while the object lives. */
class RoamingFolderPlatform : public Platform
{
public:
    explicit RoamingFolderPlatform (juce::String roamingFolder) : roaming (std::move (roamingFolder)) {}

    juce::String getSpecialFolderPath (SpecialFolder folder) override
    {
        // The stored path is returned as it is, even when empty, with no fallback to the native
        // folder. Other folders still come from the native platform.
        return folder == SpecialFolder::roamingAppData ? roaming : native().getSpecialFolderPath (folder);
    }

    juce::String getSystemProgramsFolder() override { return native().getSystemProgramsFolder(); }
    bool isRunningAsAdmin() override { return native().isRunningAsAdmin(); }
    juce::String getOwnExecutablePath() override { return native().getOwnExecutablePath(); }
    LaunchOutcome launchElevated (const juce::String& exe, const juce::StringArray& arguments) override
    {
        return native().launchElevated (exe, arguments);
    }
    juce::File fileForPath (const juce::String& path) override { return native().fileForPath (path); }
    juce::String nativePathOf (const juce::File& file) override { return native().nativePathOf (file); }
    bool createRegistryKey (Hive hive, const juce::String& key) override { return native().createRegistryKey (hive, key); }
    bool setRegistryString (Hive hive, const juce::String& key, const juce::String& name, const juce::String& value) override
    {
        return native().setRegistryString (hive, key, name, value);
    }
    bool setRegistryDword (Hive hive, const juce::String& key, const juce::String& name, juce::uint32 value) override
    {
        return native().setRegistryDword (hive, key, name, value);
    }
    std::optional<juce::String> getRegistryString (Hive hive, const juce::String& key, const juce::String& name) override
    {
        return native().getRegistryString (hive, key, name);
    }
    bool deleteRegistryKey (Hive hive, const juce::String& key) override { return native().deleteRegistryKey (hive, key); }
    bool deleteRegistryValue (Hive hive, const juce::String& key, const juce::String& name) override
    {
        return native().deleteRegistryValue (hive, key, name);
    }
    void setHiddenAndReadOnly (const juce::File& file) override { native().setHiddenAndReadOnly (file); }
    std::optional<juce::MemoryBlock> encodeForBatchFile (const juce::String& text) override
    {
        return native().encodeForBatchFile (text);
    }
    std::unique_ptr<NewFile> createFile (const juce::File& file, juce::Result& failure) override
    {
        return native().createFile (file, failure);
    }
    FileHolders findHolders (const juce::File& f) override { return native().findHolders (f); }
    bool deleteAtNextRestart (const juce::File& f) override { return native().deleteAtNextRestart (f); }
    std::optional<FolderAccess> folderAccess (const juce::File& f) override { return native().folderAccess (f); }
    bool protectFolder (const juce::File& f) override { return native().protectFolder (f); }
    std::optional<VolumeSpace> findVolumeSpace (const juce::File& f) override { return native().findVolumeSpace (f); }
    juce::String getStackBacktrace() override { return native().getStackBacktrace(); }
    bool fillRandomBytes (void* bytes, size_t size) override { return native().fillRandomBytes (bytes, size); }

private:
    juce::String roaming;
    // Declared after the path so that the path is ready before the override starts. Members are
    // destroyed in reverse order, so the override also ends before the path is gone; keep it last.
    ScopedOverride inPlace { *this };
};

}   // namespace ZovAudio::Testing
