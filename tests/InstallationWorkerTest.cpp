/*
 * Drives the installation worker through a real application object and checks what the run leaves
 * behind: log lines, error text, the next page and the files on a simulated drive C. Each test
 * fills the persisted manifest before it creates the worker, since the worker's inputs are
 * gathered at that moment. The outcome is awaited by pumping the message loop, so results are read
 * only after the result page is due.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "app/AppInstaller.h"

using namespace ZovAudio;

namespace
{
// The application object without its window: trees, properties file and manifest, as the
// worker finds them. Its roaming folder and drive C live in a throw-away folder.
struct WindowedApp
{
    WindowedApp()
    {
        // Set before the application object exists, so whatever it looks up during construction
        // already sees the throw-away folder. The final 1 replaces a value inherited from the
        // environment.
        setenv ("XDG_CONFIG_HOME", drives.root.getChildFile ("config").getFullPathName().toRawUTF8(), 1);
        app = std::make_unique<AppInstaller>();
        app->getRuntimeTree().addListener (&logRecorder);
    }

    ~WindowedApp()
    {
        // The tree holds a plain pointer to the recorder, so it is detached while both still
        // exist. The variable is cleared last, so the application is also destroyed under the
        // redirected folder.
        app->getRuntimeTree().removeListener (&logRecorder);
        app.reset();
        unsetenv ("XDG_CONFIG_HOME");
    }

    /** The user's copy of the manifest, as the welcome page leaves it. */
    juce::ValueTree copyShippedManifest()
    {
        // A ValueTree is a handle to a shared node: edits to the returned tree change the
        // persisted choices. The shipped manifest stays untouched, because its children are copied
        // deeply and replace what the node held.
        auto copy = app->getPersistedTree().getOrCreateChildWithName (Ids::Manifest, nullptr);
        copy.copyPropertiesAndChildrenFrom (app->getPageContext().manifestTree, nullptr);
        return copy;
    }

    /** A worker on the saved choices, without pauses, whose end the application shows. */
    std::unique_ptr<Installation> startWorker()
    {
        // The callback captures this, so the worker must be destroyed before the fixture. The
        // tests ensure it by declaring the worker after the fixture.
        return std::make_unique<Installation> (app->inputsForSavedChoices (InstallationPauses::none()), app->getRuntimeTree(),
                                               [this] (const InstallationOutcome& outcome) { app->showOutcome (outcome); });
    }

    /** Runs the message loop until the worker has shown the result page. */
    bool runUntilResultPage()
    {
        // Gives up after about 15 seconds (300 rounds of 50 ms). The page is tested again after
        // the loop, so a timeout returns false instead of hanging the test.
        for (int i = 0; i < 300 && app->getAppProperties().getNextPage() != AppProperties::Result; ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (50);

        return app->getAppProperties().getNextPage() == AppProperties::Result;
    }

    struct LogRecorder : juce::ValueTree::Listener
    {
        void valueTreePropertyChanged (juce::ValueTree& t, const juce::Identifier& p) override
        {
            // Empty values are skipped, so clearing the property adds no entry to the recorded
            // lines.
            if (p == Ids::LastLogMessage && t[p].toString().isNotEmpty())
                lines.add (t[p].toString());
        }

        juce::StringArray lines;
    };

    Testing::ScopedDrives drives;
    LogRecorder logRecorder;
    std::unique_ptr<AppInstaller> app;
};
}

TEST (InstallationWorker, WindowedRunInstallsTheSampleAndShowsTheResultPage)
{
    WindowedApp fixture;
    fixture.copyShippedManifest();
    // Read before the worker starts, because the test expects this flag to differ afterwards,
    // whichever value it began with.
    bool changePage = fixture.app->getRuntimeProperties().getBool (Ids::ChangePage);

    auto worker = fixture.startWorker();
    ASSERT_TRUE (fixture.runUntilResultPage());

    EXPECT_EQ (worker->getThreadName(), "ZovInstallerWorker");
    EXPECT_EQ (fixture.logRecorder.lines,
               juce::StringArray ({ "Installing Quorvex Light v1.1.2", "Installing Quorvex Light.vst3...", "   >> Success!",
                                    "Installing Quorvex Light.aaxplugin.zip...", "   >> Success!",
                                    "Installation finished successfully.",
                                    "Installed Quorvex Light.vst3 in C:\\Program Files\\Common Files\\VST3",
                                    "Installed Quorvex Light.aaxplugin in C:\\Program Files\\Common Files\\Avid\\Audio\\Plug-Ins" }));
    EXPECT_EQ (fixture.app->getRuntimeProperties().getString (Ids::InstallationErrors), "");

    // The result page lists the same places.
    const auto installed = fixture.app->getRuntimeProperties().getInstalledObjects();
    // Stops the test on a wrong count, since the next check indexes the second entry.
    ASSERT_EQ (installed.size(), 2u);
    EXPECT_EQ (installed[1].item, "C:\\Program Files\\Common Files\\Avid\\Audio\\Plug-Ins\\Quorvex Light.aaxplugin");
    EXPECT_NE (fixture.app->getRuntimeProperties().getBool (Ids::ChangePage), changePage);

    auto common = fixture.drives.driveC().getChildFile ("Program Files/Common Files");
    EXPECT_EQ (common.getChildFile ("VST3/Quorvex Light.vst3").getSize(), 11859000);
    // The zipped object ends up as a folder named without .zip, and the archive must not remain
    // beside it.
    EXPECT_TRUE (common.getChildFile ("Avid/Audio/Plug-Ins/Quorvex Light.aaxplugin/Contents/x64/Quorvex Light.aaxplugin").existsAsFile());
    EXPECT_FALSE (common.getChildFile ("Avid/Audio/Plug-Ins/Quorvex Light.aaxplugin.zip").exists());
    EXPECT_FALSE (fixture.drives.root.getChildFile ("registry").exists());
}

TEST (InstallationWorker, ForgedPropertiesFileInstallsNothingAndSaysWhy)
{
    WindowedApp fixture;
    auto copy = fixture.copyShippedManifest();
    auto vst3 = copy.getChildWithName (Ids::Objects).getChild (0);
    vst3.setProperty (Ids::defaultInstallPath, "C:/Windows/System32", nullptr);   // allowUserPath is "0"
    vst3.setProperty (Ids::runPostInstall, "1", nullptr);

    auto worker = fixture.startWorker();
    ASSERT_TRUE (fixture.runUntilResultPage());

    auto errors = fixture.app->getRuntimeProperties().getString (Ids::InstallationErrors);
    EXPECT_TRUE (errors.startsWith ("Nothing was installed: the saved installation choices do not match this installer")) << errors;
    // The closing message comes first, which shows that no object was even begun. A missing entry
    // would read as an empty string and fail the comparison.
    EXPECT_EQ (fixture.logRecorder.lines[0], "Installation finished with errors.");
    EXPECT_EQ (fixture.logRecorder.lines[1], errors);
    // The whole drive folder is absent, so not even an empty target folder was created.
    EXPECT_FALSE (fixture.drives.driveC().exists());
}

// Nothing to install is an error the user sees, not a wait for ever (headless: exit code 9).
TEST (InstallationWorker, AnEmptyManifestEndsWithAnErrorInsteadOfWaiting)
{
    WindowedApp fixture;
    fixture.app->getPersistedTree().getOrCreateChildWithName (Ids::Manifest, nullptr);   // no objects

    auto worker = fixture.startWorker();
    ASSERT_TRUE (fixture.runUntilResultPage());
    EXPECT_EQ (fixture.app->getRuntimeTree()[Ids::InstallationErrors].toString(),
               "Nothing to install: the installation choices name no object.");
    EXPECT_TRUE (fixture.logRecorder.lines.contains ("Nothing to install: the installation choices name no object."));
    EXPECT_FALSE (fixture.drives.driveC().exists());
}
