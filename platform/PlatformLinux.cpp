// Linux stand-in for the Windows interfaces: small and honest, so that the installer runs and is
// tested natively. Drive paths ("C:/...") live under ZOV_DRIVES/drive_c, as they would in a
// Wine prefix; the machine registry is a text file per key under ZOV_DRIVES/registry.
#include "Platform.h"

#if ! JUCE_WINDOWS

#include <unistd.h>

namespace ZovAudio
{

namespace
{
    juce::File homeFolder()
    {
        return juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    }

    juce::File drivesRoot()
    {
        auto configured = juce::SystemStats::getEnvironmentVariable ("ZOV_DRIVES", {});

        if (juce::File::isAbsolutePath (configured))
            return juce::File (configured);

        auto dataHome = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});
        auto base = juce::File::isAbsolutePath (dataHome) ? juce::File (dataHome)
                                                          : homeFolder().getChildFile (".local/share");
        return base.getChildFile ("zov-drives");
    }

    bool startsWithDriveLetter (const juce::String& path)
    {
        return path.length() >= 2 && juce::CharacterFunctions::isLetter (path[0]) && path[1] == ':';
    }

    juce::File registryFileFor (const juce::String& keyPath)
    {
        auto file = drivesRoot().getChildFile ("registry").getChildFile ("HKEY_LOCAL_MACHINE");

        for (auto& part : juce::StringArray::fromTokens (keyPath, "\\", {}))
            if (part.isNotEmpty())
                file = file.getChildFile (juce::File::createLegalFileName (part));

        return file.getChildFile ("values.txt");
    }

    // One line per value: name, tab, type, tab, data. Order of first write is kept.
    bool writeRegistryValue (const juce::String& keyPath, const juce::String& name,
                             const juce::String& type, const juce::String& data)
    {
        auto file = registryFileFor (keyPath);

        if (! file.existsAsFile())
            return false;

        juce::StringArray lines;
        lines.addLines (file.loadFileAsString());
        lines.removeEmptyStrings();

        auto line = name + "\t" + type + "\t" + data.replace ("\n", "\\n");
        bool replaced = false;

        for (auto& existing : lines)
        {
            if (existing.upToFirstOccurrenceOf ("\t", false, false) == name)
            {
                existing = line;
                replaced = true;
            }
        }

        if (! replaced)
            lines.add (line);

        return file.replaceWithText (lines.joinIntoString ("\n") + "\n");
    }
}

class LinuxPlatform final : public Platform
{
public:
    juce::String getSpecialFolderPath (SpecialFolder folder) override
    {
        if (folder == SpecialFolder::roamingAppData)
        {
            auto config = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
            return juce::File::isAbsolutePath (config) ? config
                                                       : homeFolder().getChildFile (".config").getFullPathName();
        }

        return fileForPath ("C:/ProgramData").getFullPathName();
    }

    bool isRunningAsAdmin() override             { return geteuid() == 0; }

    juce::String getOwnExecutablePath() override
    {
        return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();
    }

    // There is no elevation prompt here: the stand-in reports that the copy could not be started.
    LaunchResult launchElevated (const juce::String&) override  { return LaunchResult::failed; }

    juce::File fileForPath (const juce::String& path) override
    {
        if (startsWithDriveLetter (path))
        {
            auto drive = drivesRoot().getChildFile ("drive_" + path.substring (0, 1).toLowerCase());
            auto rest = path.substring (2).replaceCharacter ('\\', '/').trimCharactersAtStart ("/");
            return rest.isEmpty() ? drive : drive.getChildFile (rest);
        }

        if (juce::File::isAbsolutePath (path))
            return juce::File (path);

        return juce::File::getCurrentWorkingDirectory().getChildFile (path);
    }

    juce::String nativePathOf (const juce::File& file) override
    {
        auto full = file.getFullPathName();

        for (auto& drive : drivesRoot().findChildFiles (juce::File::findDirectories, false, "drive_?"))
        {
            if (file == drive || file.isAChildOf (drive))
            {
                auto letter = drive.getFileName().getLastCharacters (1).toUpperCase();
                auto rest = file.getRelativePathFrom (drive);
                return letter + ":\\" + (rest == "." ? juce::String() : rest.replaceCharacter ('/', '\\'));
            }
        }

        return full;
    }

    bool createMachineKey (const juce::String& keyPath) override
    {
        if (! isRunningAsAdmin())
            return false;   // the machine-wide hive needs administrator rights

        auto file = registryFileFor (keyPath);
        return file.existsAsFile() || file.create().wasOk();
    }

    bool setMachineString (const juce::String& keyPath, const juce::String& name, const juce::String& value) override
    {
        return writeRegistryValue (keyPath, name, "REG_SZ", value);
    }

    bool setMachineDword (const juce::String& keyPath, const juce::String& name, juce::uint32 value) override
    {
        return writeRegistryValue (keyPath, name, "REG_DWORD", juce::String (value));
    }

    void setHiddenAndReadOnly (const juce::File& file) override
    {
        file.setReadOnly (true);
    }

    juce::String getStackBacktrace() override
    {
        return juce::SystemStats::getStackBacktrace();
    }
};

Platform& Platform::native()
{
    static LinuxPlatform platform;
    return platform;
}

} // namespace ZovAudio

#endif
