#include <gtest/gtest.h>

#include "JucePrinters.h"
#include "ScopedTempFolder.h"
#include "platform/Platform.h"

#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace ZovAudio;
using Testing::ScopedTempFolder;

namespace
{
/** A real program, in a process group of its own so that it and whatever it starts end
    together when the object goes. */
struct RunningProgram
{
    explicit RunningProgram (std::vector<std::string> words)
    {
        std::vector<char*> argv;
        for (auto& word : words)
            argv.push_back (word.data());
        argv.push_back (nullptr);

        pid = fork();

        if (pid == 0)
        {
            setpgid (0, 0);
            execvp (argv[0], argv.data());
            _exit (127);
        }

        if (pid > 0)
            setpgid (pid, pid);   // also here: the group exists whichever of the two runs first
    }

    ~RunningProgram() { stop(); }

    void stop()
    {
        if (pid <= 0)
            return;

        kill (-pid, SIGKILL);
        waitpid (pid, nullptr, 0);
        pid = -1;
    }

    pid_t pid = -1;
};

Platform::FileHolders holdersOf (const juce::File& file) { return Platform::native().findHolders (file); }

// The holder's program starts on its own: its lock and its child appear a moment later, and
// the lock of a killed program goes a moment after it. The bound only keeps a change that never
// comes from hanging the test.
template <typename Settled>
Platform::FileHolders holdersOnce (const juce::File& file, Settled settled)
{
    auto holders = holdersOf (file);

    for (int i = 0; i < 200 && ! settled (holders); ++i)
    {
        juce::Thread::sleep (50);
        holders = holdersOf (file);
    }

    return holders;
}
}

TEST (LinuxStandIn, AFileIsInUseWhileAnotherProcessHoldsItsLockAndItsHoldersAreNamed)
{
    ScopedTempFolder temp;
    auto held = temp.folder.getChildFile (juce::String (juce::CharPointer_UTF8 ("Held \xc3\xa9.vst3")));
    auto plain = temp.child ("Plain.vst3");
    auto readOnly = temp.child ("Read only.vst3");
    ASSERT_TRUE (held.replaceWithText ("held") && plain.replaceWithText ("plain") && readOnly.replaceWithText ("read only"));
    ASSERT_TRUE (readOnly.setReadOnly (true));

    // flock(1) takes the lock, then starts sleep, which inherits the locked descriptor.
    RunningProgram holder ({ "flock", held.getFullPathName().toStdString(), "sleep", "30" });
    ASSERT_GT (holder.pid, 0);
    ASSERT_EQ (holdersOnce (held, [] (auto& h) { return h.programs.size() == 2; }).programs.size(), 2) << "flock and sleep did not start";

    struct Case
    {
        const char* what;
        juce::File file;
        bool inUse;
        juce::StringArray programs;
    };
    const Case cases[] = {
        { "held with flock by another process", held, true, { "flock", "sleep" } },
        { "not held", plain, false, {} },
        { "read-only, not held", readOnly, false, {} },
        { "missing", temp.child ("Missing.vst3"), false, {} },
    };

    for (auto& c : cases)
    {
        auto holders = holdersOf (c.file);
        holders.programs.sort (false);

        EXPECT_EQ (holders.inUse, c.inUse) << c.what;
        EXPECT_EQ (holders.programs, c.programs) << c.what;
    }

    // A lock this process took to ask would make its next question find the file in use.
    EXPECT_FALSE (holdersOf (plain).inUse) << "no lock left behind";

    holder.stop();
    auto afterwards = holdersOnce (held, [] (auto& h) { return ! h.inUse; });
    EXPECT_FALSE (afterwards.inUse) << "the holder has ended";
    EXPECT_TRUE (afterwards.programs.isEmpty());
}
