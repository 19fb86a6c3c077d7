// Linux stand-in for the Windows interfaces: small and honest, so that the installer runs and is
// tested natively. Drive paths ("C:/...") live under ZOV_DRIVES/drive_c, as they would in a
// Wine prefix; the machine registry is a text file per key under ZOV_DRIVES/registry.
// ZOV_ADMIN and ZOV_RELAUNCH let a test play a user without rights and the elevation prompt.

#include "Platform.h"
#include "FolderSecurity.h"
#include "InUse.h"
#include "Volumes.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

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

    juce::String setting (const char* name)
    {
        return juce::SystemStats::getEnvironmentVariable (name, {});
    }

    Platform::LaunchOutcome failure (int code)
    {
        return { Platform::LaunchResult::failed, juce::String (std::strerror (code)), code };
    }

    // Starts the program with these arguments in a session of its own, as "administrator"
    // (ZOV_ADMIN=1), and lets it go: it outlives this process, as the elevated copy on Windows
    // outlives the one that started it. An exec failure comes back through a close-on-exec pipe.
    Platform::LaunchOutcome startDetachedAsAdmin (const juce::String& path, const juce::StringArray& arguments)
    {
        // Everything the children need is made before fork: after it, only plain system calls.
        std::string program = path.toStdString();
        std::vector<std::string> environment;

        for (auto** entry = environ; *entry != nullptr; ++entry)
            if (std::strncmp (*entry, "ZOV_ADMIN=", 10) != 0)
                environment.emplace_back (*entry);

        environment.emplace_back ("ZOV_ADMIN=1");

        std::vector<char*> envp;
        for (auto& entry : environment)
            envp.push_back (entry.data());
        envp.push_back (nullptr);

        std::vector<std::string> words { program };
        for (auto& argument : arguments)
            words.push_back (argument.toStdString());

        std::vector<char*> argv;
        for (auto& word : words)
            argv.push_back (word.data());
        argv.push_back (nullptr);

        int report[2];
        if (pipe2 (report, O_CLOEXEC) != 0)
            return failure (errno);

        auto child = fork();

        if (child == 0)
        {
            setsid();
            auto copy = fork();

            if (copy == 0)
                execve (program.c_str(), argv.data(), envp.data());

            if (copy <= 0)
            {
                int error = errno;
                [[maybe_unused]] auto written = write (report[1], &error, sizeof (error));
            }

            _exit (0);
        }

        int forkError = errno;
        close (report[1]);

        if (child < 0)
        {
            close (report[0]);
            return failure (forkError);
        }

        while (waitpid (child, nullptr, 0) < 0 && errno == EINTR)
        {
        }

        int error = 0;
        ssize_t got;
        while ((got = read (report[0], &error, sizeof (error))) < 0 && errno == EINTR)
        {
        }
        close (report[0]);

        if (got == (ssize_t) sizeof (error))
            return failure (error);

        return { Platform::LaunchResult::started, {}, 0 };
    }

    juce::File registryFileFor (Platform::Hive hive, const juce::String& keyPath)
    {
        auto file = drivesRoot().getChildFile ("registry").getChildFile (hive == Platform::Hive::machine ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER");

        for (auto& part : juce::StringArray::fromTokens (keyPath, "\\", {}))
            if (part.isNotEmpty())
                file = file.getChildFile (juce::File::createLegalFileName (part));

        return file.getChildFile ("values.txt");
    }

    // One line per value: name, tab, type, tab, data. Order of first write is kept.
    bool writeRegistryValue (Platform::Hive hive, const juce::String& keyPath, const juce::String& name,
                             const juce::String& type, const juce::String& data)
    {
        auto file = registryFileFor (hive, keyPath);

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

    juce::Result systemFailure (int code)
    {
        return juce::Result::fail (std::strerror (code));
    }

    // No fsync: a write that fails (a full disk, a quota) fails in write() already, and forcing
    // every file to the disk would make an installation wait for the disk file by file.
    class LinuxNewFile final : public Platform::NewFile
    {
    public:
        explicit LinuxNewFile (int descriptor) : fd (descriptor) {}
        ~LinuxNewFile() override
        {
            if (fd >= 0)
                ::close (fd);
        }

        juce::Result write (const void* data, size_t size) override
        {
            auto* bytes = static_cast<const char*> (data);

            while (size > 0)
            {
                auto written = ::write (fd, bytes, size);

                if (written < 0 && errno == EINTR)
                    continue;

                if (written <= 0)
                    return systemFailure (written < 0 ? errno : ENOSPC);

                bytes += written;
                size -= (size_t) written;
            }

            return juce::Result::ok();
        }

        juce::Result close (juce::Time time) override
        {
            // Linux keeps no creation time: last access and last modification, in one call.
            if (auto ms = time.toMilliseconds(); ms > 0)
            {
                const timespec times[2] = { { (time_t) (ms / 1000), (long) (ms % 1000) * 1000000 },
                                            { (time_t) (ms / 1000), (long) (ms % 1000) * 1000000 } };
                futimens (fd, times);
            }

            auto closed = ::close (std::exchange (fd, -1));
            return closed == 0 ? juce::Result::ok() : systemFailure (errno);
        }

    private:
        int fd;
    };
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

        // The user's profile on the stand-in's drive C, named after the account running it.
        auto user = juce::SystemStats::getEnvironmentVariable ("USER", "user");
        auto local = fileForPath ("C:/Users/" + (user.isEmpty() ? juce::String ("user") : user) + "/AppData/Local");

        if (folder == SpecialFolder::localAppData)
            return local.getFullPathName();

        if (folder == SpecialFolder::userProgramFilesCommon)
            return local.getChildFile ("Programs/Common").getFullPathName();

        return fileForPath ("C:/ProgramData").getFullPathName();
    }

    juce::String getSystemProgramsFolder() override { return "C:\\Windows\\System32"; }

    // Root is the administrator; ZOV_ADMIN=1 or 0 says otherwise, for tests and the hand-over.
    std::atomic<int> launchAttempts { 0 };

    bool isRunningAsAdmin() override
    {
        auto admin = setting ("ZOV_ADMIN");

        if (admin == "1" || admin == "0")
            return admin == "1";

        return geteuid() == 0;
    }

    juce::String getOwnExecutablePath() override
    {
        std::vector<char> buffer (256);

        for (;;)
        {
            auto length = readlink ("/proc/self/exe", buffer.data(), buffer.size());

            if (length < 0)
                return {};

            if ((size_t) length < buffer.size())
                return juce::String::fromUTF8 (buffer.data(), (int) length);

            buffer.resize (buffer.size() * 2);
        }
    }

    // No prompt here: ZOV_RELAUNCH=cancel plays a refused prompt, ZOV_RELAUNCH=fail a start the
    // system refuses, ZOV_RELAUNCH=fail-once refuses only the first start of this process (a
    // user who tries again); otherwise the copy really starts, with administrator rights as above.
    LaunchOutcome launchElevated (const juce::String& executablePath, const juce::StringArray& arguments) override
    {
        auto mode = setting ("ZOV_RELAUNCH");
        const bool firstAttempt = launchAttempts++ == 0;

        if (mode == "cancel")
            return { LaunchResult::cancelled, {}, 0 };

        if (mode == "fail" || (mode == "fail-once" && firstAttempt))
            return failure (EPERM);

        return startDetachedAsAdmin (executablePath, arguments);
    }

    bool fillRandomBytes (void* destination, size_t size) override
    {
        auto* bytes = static_cast<char*> (destination);

        while (size > 0)
        {
            auto n = getrandom (bytes, size, 0);

            if (n < 0 && errno == EINTR)
                continue;

            if (n <= 0)
                return false;

            bytes += n;
            size -= (size_t) n;
        }

        return true;
    }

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
        // By name, whether the drive's folder is there yet or not.
        auto root = drivesRoot();

        if (file.isAChildOf (root))
        {
            auto names = juce::StringArray::fromTokens (file.getRelativePathFrom (root), "/", {});
            auto drive = names[0];

            if (drive.length() == 7 && drive.startsWith ("drive_") && juce::CharacterFunctions::isLetter (drive[6]))
            {
                names.remove (0);
                return drive.getLastCharacters (1).toUpperCase() + ":\\" + names.joinIntoString ("\\");
            }
        }

        return file.getFullPathName();
    }

    bool createRegistryKey (Hive hive, const juce::String& keyPath) override
    {
        if (hive == Hive::machine && ! isRunningAsAdmin())
            return false;   // the machine-wide hive needs administrator rights

        auto file = registryFileFor (hive, keyPath);
        return file.existsAsFile() || file.create().wasOk();
    }

    bool setRegistryString (Hive hive, const juce::String& keyPath, const juce::String& name, const juce::String& value) override
    {
        return writeRegistryValue (hive, keyPath, name, "REG_SZ", value);
    }

    bool setRegistryDword (Hive hive, const juce::String& keyPath, const juce::String& name, juce::uint32 value) override
    {
        return writeRegistryValue (hive, keyPath, name, "REG_DWORD", juce::String (value));
    }

    std::optional<juce::String> getRegistryString (Hive hive, const juce::String& keyPath, const juce::String& name) override
    {
        auto file = registryFileFor (hive, keyPath);

        for (auto& line : juce::StringArray::fromLines (file.existsAsFile() ? file.loadFileAsString() : juce::String()))
        {
            auto parts = juce::StringArray::fromTokens (line, "\t", {});

            if (parts.size() >= 2 && parts[0] == name)
                return parts[1] == "REG_SZ" ? std::optional<juce::String> (line.fromFirstOccurrenceOf ("REG_SZ\t", false, false).replace ("\\n", "\n"))
                                            : std::nullopt;
        }

        return std::nullopt;
    }

    bool deleteRegistryKey (Hive hive, const juce::String& keyPath) override
    {
        auto file = registryFileFor (hive, keyPath);

        if (! file.existsAsFile())
            return true;

        return (hive == Hive::user || isRunningAsAdmin()) && file.deleteFile() && (file.getParentDirectory().deleteFile(), true);
    }

    bool deleteRegistryValue (Hive hive, const juce::String& keyPath, const juce::String& name) override
    {
        auto file = registryFileFor (hive, keyPath);

        if (! file.existsAsFile())
            return false;

        if (hive == Hive::machine && ! isRunningAsAdmin())
            return false;

        juce::StringArray lines;
        lines.addLines (file.loadFileAsString());
        lines.removeEmptyStrings();

        for (int i = lines.size(); --i >= 0;)
            if (lines[i].upToFirstOccurrenceOf ("\t", false, false) == name)
                lines.remove (i);

        return file.replaceWithText (lines.isEmpty() ? juce::String() : lines.joinIntoString ("\n") + "\n");
    }

    std::optional<juce::MemoryBlock> encodeForBatchFile (const juce::String& text) override
    {
        return juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8());
    }

    void setHiddenAndReadOnly (const juce::File& file) override
    {
        file.setReadOnly (true);
    }

    std::unique_ptr<NewFile> createFile (const juce::File& file, juce::Result& failure) override
    {
        auto fd = open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);

        if (fd < 0)
        {
            failure = systemFailure (errno);
            return nullptr;
        }

        return std::make_unique<LinuxNewFile> (fd);
    }

    // "In use" here: a file another process holds an flock on (`flock FILE sleep 60`).
    FileHolders findHolders (const juce::File& file) override { return InUse::holdersOf (file); }

    // Nothing restarts the stand-in's machine: the deletion is written down, one full path a
    // line in ZOV_DRIVES/pending-deletes.txt, where a test reads it.
    bool deleteAtNextRestart (const juce::File& file) override
    {
        if (! isRunningAsAdmin())
            return false;   // as MoveFileExW refuses a user without rights

        auto pending = drivesRoot().getChildFile ("pending-deletes.txt");
        return drivesRoot().createDirectory().wasOk() && pending.appendText (file.getFullPathName() + "\n", false, false, "\n");
    }

    std::optional<FolderAccess> folderAccess (const juce::File& folder) override { return FolderSecurity::accessOf (folder); }
    bool protectFolder (const juce::File& folder) override { return FolderSecurity::protect (folder); }

    std::optional<VolumeSpace> findVolumeSpace (const juce::File& path) override { return Volumes::spaceFor (path); }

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

}   // namespace ZovAudio
