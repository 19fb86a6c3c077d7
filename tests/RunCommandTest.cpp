#include <gtest/gtest.h>

#include "engine/RunCommand.h"

using namespace ZovAudio;

namespace
{
// runCommand only asks the thread whether a stop was requested; it is never started.
struct IdleThread : juce::Thread
{
    IdleThread() : juce::Thread ("idle") {}
    void run() override {}
};

// A small program in a folder with a space in its name, started by its quoted path.
struct Program
{
    explicit Program (const juce::String& script)
    {
        file.create();
        file.replaceWithText ("#!/bin/sh\n" + script + "\n", false, false, "\n");
        file.setExecutePermission (true);
    }

    ~Program() { folder.getFile().deleteRecursively(); }

    juce::String command() const { return silentRunCommandFor (file.getFullPathName()); }

    juce::TemporaryFile folder;
    juce::File file { folder.getFile().getChildFile ("Zov Audio").getChildFile ("Quorvex Light.sh") };
};

std::vector<std::unique_ptr<Program>> programs;   // the running test's: removed when it ends

juce::String shell (const juce::String& script)
{
    programs.push_back (std::make_unique<Program> (script));
    return programs.back()->command();
}
}

class RunCommand : public ::testing::Test
{
protected:
    void TearDown() override { programs.clear(); }

    static bool waitForFile (const juce::File& file)
    {
        for (int i = 0; i < 200 && ! file.exists(); ++i)
            juce::Thread::sleep (50);

        return file.exists();
    }
};

TEST_F (RunCommand, LinesSplitAtEachLineEndCharacterAndTheRestIsReportedLast)
{
    IdleThread thread;
    juce::StringArray lines;

    // The program is still running when the first read starts, so every byte goes through the
    // line splitter; the unterminated "tail" is read but never reported.
    auto result = runCommand (shell ("sleep 0.3; printf 'one\\r\\ntwo\\nthree\\rtail'"), thread,
                              [&] (const juce::String& line) { lines.add (line); });

    EXPECT_EQ (lines, juce::StringArray ({ "one\r", "\n", "two\n", "three\r", "Process output: " }));
    EXPECT_EQ (result, "three\r");
}

TEST_F (RunCommand, LongOutputIsReadInPiecesWithoutLosingBytes)
{
    // The program stays alive after printing, so every byte passes the splitter while it runs.
    IdleThread thread;
    juce::StringArray lines;
    auto result = runCommand (shell ("sleep 0.3; for i in 1 2 3 4 5 6 7 8 9; do echo line-$i-abcdefghijklmnopqrstuvwxyz; done; sleep 0.3"),
                              thread, [&] (const juce::String& line) { lines.add (line); });

    ASSERT_EQ (lines.size(), 10);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ (lines[i], "line-" + juce::String (i + 1) + "-abcdefghijklmnopqrstuvwxyz\n");
    EXPECT_EQ (lines[9], "Process output: ");
    EXPECT_EQ (result, lines[8]);
}

TEST_F (RunCommand, NoLinesGiveTheWholeOutputWithoutCalls)
{
    int calls = 0;
    IdleThread thread;
    EXPECT_EQ (runCommand (shell ("sleep 0.3; printf 'no line end'"), thread, [&] (const juce::String&) { ++calls; }),
               "");
    EXPECT_EQ (calls, 0);
}

TEST_F (RunCommand, MissingProgramGivesNoLines)
{
    IdleThread thread;
    int calls = 0;
    auto command = silentRunCommandFor ("/nonexistent folder/Quorvex Light.exe");
    EXPECT_EQ (command, "\"/nonexistent folder/Quorvex Light.exe\" /Silent");

    auto result = runCommand (command, thread, [&] (const juce::String&) { ++calls; });
    EXPECT_EQ (result, "Error starting command: " + command);
    EXPECT_EQ (calls, 0);
}

TEST_F (RunCommand, QuotedProgramPathWithSpacesRunsThatProgramOnly)
{
    IdleThread thread;
    juce::StringArray lines;
    runCommand (shell ("sleep 0.3; echo \"ran with $#: $1\""), thread, [&] (const juce::String& l) { lines.add (l); });
    EXPECT_EQ (lines, juce::StringArray ({ "ran with 1: /Silent\n", "Process output: " }));
}

// Closing the installer while a post-install program runs: the worker stops reading at once,
// also when the program prints nothing, and leaves the program to finish on its own.
TEST_F (RunCommand, AStopEndsTheReadingWithoutWaitingForTheProgram)
{
    juce::TemporaryFile marker;
    const auto program = shell ("printf 'started\\n'; sleep 3; touch '" + marker.getFile().getFullPathName() + "'");

    struct Worker : juce::Thread
    {
        explicit Worker (juce::String c) : juce::Thread ("worker"), command (std::move (c)) {}
        void run() override
        {
            result = runCommand (command, *this, [this] (const juce::String& l) { lines.add (l); });
        }
        juce::String command, result;
        juce::StringArray lines;
    } worker (program);

    worker.startThread();
    juce::Thread::sleep (500);
    worker.signalThreadShouldExit();

    ASSERT_TRUE (worker.waitForThreadToExit (2000)) << "the worker still waits for the program";
    EXPECT_FALSE (marker.getFile().exists()) << "the program is still running: nothing waited for it";
    // Reads come in pieces of 32 bytes, so the short first line had not arrived yet.
    EXPECT_TRUE (worker.lines.isEmpty());
    EXPECT_EQ (worker.result, "");

    IdleThread stoppedBeforeStart;
    stoppedBeforeStart.signalThreadShouldExit();
    juce::TemporaryFile lateMarker;
    EXPECT_EQ (runCommand (shell ("sleep 2; printf 'late\\n'; touch '" + lateMarker.getFile().getFullPathName() + "'"),
                           stoppedBeforeStart, nullptr),
               "");

    // Both programs end on their own, and their readers let go of them right after: the test
    // waits for that, so that nothing it started outlives it.
    EXPECT_TRUE (waitForFile (marker.getFile()));
    EXPECT_TRUE (waitForFile (lateMarker.getFile()));
    juce::Thread::sleep (500);
}
