/*
 * Checks the page that names the programs holding files open, and how its answers reach the next
 * step. State travels through two trees: the runtime tree carries the lines in use, the page
 * change flag and the request to keep choices, while the persisted tree carries the next page, the
 * replace choice and the saved choices. The tests write through property views, build a page on
 * the same context, then read back the page or the trees. The last two follow saved choices back
 * to the welcome page and through the functions that write and read them.
 */
#include <gtest/gtest.h>

#include "PageTestSupport.h"
#include "JucePrinters.h"
#include "ui/pages/FilesInUsePage.h"
#include "ui/pages/InstallChoices.h"
#include "UiTestAccess.h"

using namespace ZovAudio;
using namespace ZovAudio::Testing;

namespace
{
const juce::StringArray heldLines { "Quorvex Light.vst3 is in use by Ableton Live. Close it, then press Retry.",
                                    "Quorvex Light.aaxplugin is in use by Pro Tools and Reaper. Close it, then press Retry." };

// The base is constructed first, so the context and its trees exist when the constructor binds the
// two views. Values are set only after binding, so that a page built on the context finds them.
struct InUseFixture : PageFixture
{
    InUseFixture()
    {
        runtime.setTree (context.runtimeTree);
        app.setTree (context.persistedTree);
        runtime.setFilesInUse (heldLines);
        app.setNextPage (AppProperties::FilesInUse);
    }

    RuntimeProperties runtime;
    AppProperties app;
};
}

TEST (FilesInUsePage, NamesEachFileAndItsProgramsAboveItsThreeButtons)
{
    InUseFixture f;
    Installer::FilesInUsePage page (f.context);
    page.setSize (495, 630);

    EXPECT_EQ (page.getTitle(), "Files in use");
    EXPECT_EQ (page.getFileList().getLines(), heldLines);
    // Addresses are compared, so it has to be this very button and not merely one that looks the
    // same.
    EXPECT_EQ (&page.getRetryButton(), page.getDefaultButton());
    EXPECT_EQ (&page.getRetryButton(), page.getFirstControl());
    EXPECT_FALSE (page.getRetryButton().isSecondary());
    EXPECT_FALSE (page.getRetryButton().hasShieldIcon()) << "the process has rights";
    EXPECT_TRUE (page.getCancelButton().isSecondary());
    EXPECT_TRUE (page.getReplaceButton().isSecondary());

    // The list ends above the row of Cancel and "Replace after restart", which ends above Retry.
    EXPECT_LT (page.getFileList().getBottom(), page.getCancelButton().getY());
    EXPECT_EQ (page.getCancelButton().getY(), page.getReplaceButton().getY());
    EXPECT_LT (page.getReplaceButton().getBottom(), page.getRetryButton().getY());
    EXPECT_LE (page.getReplaceButton().getRight(), 440);
    EXPECT_TRUE (page.getAnnouncement().contains ("Ableton Live"));

    // A Retry that finds files in use again shows what it found now.
    f.runtime.setFilesInUse ({ heldLines[1] });
    // No messages are pumped after the write, so the page has to follow the tree while the
    // property is being set.
    EXPECT_EQ (page.getFileList().getLines(), juce::StringArray (heldLines[1]));
    EXPECT_EQ (page.getLastAnnouncement(), "Files in use. " + heldLines[1]);
}

// Each button asks for the next step through the saved state, as INSTALL does.
TEST (FilesInUsePage, RetryWithoutRightsShowsTheShield)
{
    // Without rights and with no files in use set: the shield depends on the rights alone.
    PageFixture f (shippedLikeManifest, false);
    Installer::FilesInUsePage page (f.context);
    EXPECT_TRUE (page.getRetryButton().hasShieldIcon());
    EXPECT_FALSE (page.getCancelButton().hasShieldIcon());
}

TEST (FilesInUsePage, RetryReplaceAndCancelAskForTheirNextStep)
{
    struct Case
    {
        const char* button;
        AppProperties::PageType next;
        // What the two flags must read after the press, not what they start as.
        bool replaceInUse, keepChoices;
    };
    const Case cases[] = {
        { "Retry", AppProperties::Install, false, false },
        { "Replace after restart", AppProperties::Install, true, false },
        { "Cancel", AppProperties::Welcome, false, true },
        { "Esc", AppProperties::Welcome, false, true },
    };

    for (auto& c : cases)
    {
        InUseFixture f;
        // Starts true for Cancel and Esc, which must end with false, and false for the other two,
        // so that "Replace after restart" has to set it itself.
        f.app.setReplaceInUse (c.next == AppProperties::Welcome);   // Cancel forgets an earlier choice
        Installer::FilesInUsePage page (f.context);
        page.setSize (495, 630);
        // Read before the press because the check below asks whether the flag flipped, not which
        // value it holds.
        const bool changePageBefore = f.context.runtimeTree[Ids::ChangePage];

        // As a juce::String, == compares the text; two const char* would compare addresses.
        const juce::String button (c.button);
        if (button == "Esc")
            page.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
        else
            (button == "Retry" ? page.getRetryButton() : button == "Cancel" ? page.getCancelButton()
                                                                            : page.getReplaceButton())
                .triggerClick();

        // triggerClick only posts a message, so the click has not happened until the message loop
        // has run.
        pumpMessages (100);
        EXPECT_EQ (f.app.getNextPage(), c.next) << c.button;
        EXPECT_EQ (f.app.isReplaceInUse(), c.replaceInUse) << c.button;
        EXPECT_EQ (f.runtime.keepsChoices(), c.keepChoices) << c.button;

        // The welcome page comes back through a page change; the installation starts on its own.
        const bool changePageAfter = f.context.runtimeTree[Ids::ChangePage];
        EXPECT_EQ (changePageAfter != changePageBefore, c.next == AppProperties::Welcome) << c.button;
    }
}

TEST (FilesInUsePage, BackOnTheWelcomePageTheChoicesAreThoseMadeBefore)
{
    InUseFixture f;

    {
        Installer::WelcomePage before (f.context);
        before.setSize (495, 630);
        before.getAgreeCheckbox().triggerClick();
        before.getObjectCheckbox (1)->triggerClick();   // AAX unticked
        pumpMessages (50);
        // Saves the choices in the persisted tree. The page is destroyed at the end of this block,
        // so only the trees can carry the choices to the pages below.
        Installer::WelcomePage::TestAccess::startInstallation (before);
        pumpMessages (50);
    }

    // The choices are saved by now, yet a page built without the request to keep them starts from
    // the manifest's defaults.
    Installer::WelcomePage fresh (f.context);
    EXPECT_TRUE (fresh.getObjectCheckbox (1)->getToggleState()) << "without the request, the defaults";
    EXPECT_FALSE (fresh.getAgreeCheckbox().getToggleState());

    // Has to come before the page is built: the checks follow its construction directly, without a
    // layout or a message loop.
    f.runtime.setKeepChoices (true);
    Installer::WelcomePage back (f.context);
    EXPECT_TRUE (back.getObjectCheckbox (0)->getToggleState());
    EXPECT_FALSE (back.getObjectCheckbox (1)->getToggleState());
    EXPECT_TRUE (back.getAgreeCheckbox().getToggleState());
    EXPECT_TRUE (back.getInstallButton().isEnabled());
}

TEST (InstallChoices, SavedChoicesReadBackAsTheyWereWritten)
{
    // Each object covers one case: Core cannot be unticked although its default selection is 0,
    // Sounds may move to another folder, Extras can be left out, and Hidden gets no choice at all.
    PageFixture f (R"(<Manifest AppName="P" AppVersion="2.0" AppUuid="u" CompanyName="C">
  <Objects>
    <Object objectName="Core" objectPath="core" visible="1" installationOptional="0" defaultSelection="0" allowUserPath="0" defaultInstallPath="C:/P/Core"/>
    <Object objectName="Sounds" objectPath="sounds" visible="1" installationOptional="1" defaultSelection="1" allowUserPath="1" defaultInstallPath="C:/P/Sounds"/>
    <Object objectName="Extras" objectPath="extras" visible="1" installationOptional="1" defaultSelection="1" allowUserPath="0" defaultInstallPath="C:/P/Extras"/>
    <Object objectName="Hidden" objectPath="hidden" visible="0" installationOptional="0" defaultSelection="1" allowUserPath="0" defaultInstallPath="C:/P"/>
  </Objects>
</Manifest>)");

    EXPECT_TRUE (Installer::readSavedChoices (f.context.persistedTree, f.context.manifestTree).isEmpty()) << "nothing saved yet";

    ManifestProperties shipped (false);
    shipped.setTree (f.context.manifestTree);
    auto objects = shipped.getObjects();
    juce::Array<Installer::ObjectChoice> choices;
    choices.add ({ objects[0], true, "C:/P/Core" });
    choices.add ({ objects[1], true, "D:/My Sounds" });
    // Unticking leaves an optional object out of the saved copy, so reading back has to report it
    // from the shipped manifest, as unticked and with its default folder.
    choices.add ({ objects[2], false, "C:/P/Extras" });
    Installer::writeInstallChoices (f.context.persistedTree, f.context.manifestTree, choices);

    auto read = Installer::readSavedChoices (f.context.persistedTree, f.context.manifestTree);
    ASSERT_EQ (read.size(), 3) << "one per visible object";
    juce::StringArray rows;

    for (auto& choice : read)
        rows.add (choice.object.objectName + (choice.ticked ? " ticked " : " unticked ") + choice.installPath);

    // One line of text for each choice lets a single comparison cover name, tick, folder and
    // order.
    EXPECT_EQ (rows, juce::StringArray ({ "Core ticked C:/P/Core", "Sounds ticked D:/My Sounds", "Extras unticked C:/P/Extras" }));
}
