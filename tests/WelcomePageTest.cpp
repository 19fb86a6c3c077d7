#include <gtest/gtest.h>

#include "PageTestSupport.h"
#include "JucePrinters.h"
#include "UiTestAccess.h"
#include "model/PlugInFormats.h"
#include "BinaryData.h"

using namespace ZovAudio;
using namespace ZovAudio::Testing;

namespace
{
const char* const userPathManifest = R"(<Manifest AppName="P" AppVersion="2.0" AppUuid="u" CompanyName="C">
  <Objects>
    <Object objectName="Sounds" objectPath="sounds" visible="1" installationOptional="0" defaultSelection="0" allowUserPath="1" defaultInstallPath="C:/__userAppDataDir__/P/Sounds"/>
  </Objects>
</Manifest>)";

struct ShownWelcomePage
{
    explicit ShownWelcomePage (PageFixture& f) : page (f.context) { page.setSize (495, 630); }
    Installer::WelcomePage page;
};

// Clicks the way the message loop delivers them: disabled buttons do nothing.
void click (juce::Button& button)
{
    button.triggerClick();
    pumpMessages (100);
}

int nextPage (PageFixture& f) { return f.context.persistedTree[Ids::NextPageToShow]; }
}

TEST (WelcomePage, ShippedManifestLayout)
{
    PageFixture f;
    ShownWelcomePage shown (f);
    auto& page = shown.page;

    // With two objects and the OpenGL box the rows are 71 apart: 200, 271, then 342 for the box.
    EXPECT_EQ (page.getObjectCheckbox (0)->getBounds(), juce::Rectangle<int> (25, 200, 445, 20));
    EXPECT_EQ (page.getObjectCheckbox (1)->getBounds(), juce::Rectangle<int> (25, 271, 445, 20));
    EXPECT_EQ (page.getObjectCheckbox (0)->getLabel(), "Quorvex Light.vst3");
    ASSERT_NE (page.getOpenGLCheckbox(), nullptr);
    EXPECT_EQ (page.getOpenGLCheckbox()->getBounds(), juce::Rectangle<int> (25, 342, 445, 20));
    EXPECT_EQ (page.getLicenseDisclaimer()->getBounds(), juce::Rectangle<int> (55, 465, 385, 40));
    EXPECT_EQ (page.getAgreeCheckbox().getBounds(), juce::Rectangle<int> (25, 510, 445, 20));
    EXPECT_EQ (page.getInstallButton().getBounds(), juce::Rectangle<int> (124, 555, 246, 51));
    EXPECT_EQ (page.getInstallPaths(), juce::StringArray ({ "C:/Program Files/Common Files/VST3",
                                                            "C:/Program Files/Common Files/Avid/Audio/Plug-Ins" }));
    EXPECT_FALSE (page.getPathButton (0)->isVisible()) << "no folder choice without allowUserPath";
    EXPECT_EQ (page.getLicenseDisclaimer()->getMessage(),
               "You must agree to the Licenses terms and conditions before you can install Quorvex Light.");
}

TEST (WelcomePage, InstallWaitsForIAgreeThenWritesTheChoicesAndAsksForTheInstallPage)
{
    PageFixture f;
    ShownWelcomePage shown (f);
    auto& page = shown.page;

    EXPECT_FALSE (page.getInstallButton().isEnabled());
    // The click goes through the same path as a real one, so this proves that the disabled state
    // itself blocks the installation and that nothing is saved.
    click (page.getInstallButton());
    EXPECT_FALSE (f.manifestChild().isValid()) << "a disabled INSTALL does nothing";
    EXPECT_EQ (nextPage (f), 0);

    click (page.getAgreeCheckbox());
    EXPECT_TRUE (page.getInstallButton().isEnabled());
    click (page.getAgreeCheckbox());
    EXPECT_FALSE (page.getInstallButton().isEnabled()) << "unticking I agree disables INSTALL again";
    click (page.getAgreeCheckbox());

    click (*page.getObjectCheckbox (1));   // untick the AAX object
    click (page.getInstallButton());

    // Only objects still ticked are saved, so unticking the second leaves the first one alone in
    // the list.
    EXPECT_EQ (f.chosenObjectPaths(), juce::StringArray ({ "Quorvex Light.vst3" }));
    EXPECT_EQ (nextPage (f), 1);
}

TEST (WelcomePage, NothingTickedKeepsInstallDisabled)
{
    PageFixture f;
    ShownWelcomePage shown (f);
    auto& page = shown.page;

    click (page.getAgreeCheckbox());
    // Agreeing is already done here, so the two unticked rows are the only thing that keeps
    // INSTALL disabled; ticking one of them again is enough to enable it.
    click (*page.getObjectCheckbox (0));
    click (*page.getObjectCheckbox (1));
    EXPECT_FALSE (page.getInstallButton().isEnabled());

    click (*page.getObjectCheckbox (1));
    EXPECT_TRUE (page.getInstallButton().isEnabled());
}

TEST (WelcomePage, MandatoryObjectWithUserPath)
{
    PageFixture f (userPathManifest);
    ShownWelcomePage shown (f);
    auto& page = shown.page;

    auto* box = page.getObjectCheckbox (0);
    EXPECT_FALSE (box->isEnabled()) << "a mandatory object's box cannot be changed";
    EXPECT_TRUE (box->getToggleState()) << "it is installed, so it shows ticked, whatever its default";
    EXPECT_EQ (page.getOpenGLCheckbox(), nullptr);

    auto* pathButton = page.getPathButton (0);
    EXPECT_TRUE (pathButton->isVisible());
    EXPECT_EQ (pathButton->getBounds(), juce::Rectangle<int> (420, 200, 50, 20));
    EXPECT_EQ (box->getBounds(), juce::Rectangle<int> (25, 200, 395, 20));
    EXPECT_EQ (page.getAgreeCheckbox().getBounds(), juce::Rectangle<int> (25, 510, 395, 20));

    // The placeholder stands for the whole roaming folder, so the "C:/" written before it in the
    // manifest disappears from the result instead of being put in front.
    const auto resolved = f.roaming().getFullPathName().replaceCharacter ('\\', '/') + "/P/Sounds";
    EXPECT_EQ (page.getInstallPaths()[0], resolved);

    // A chooser result that is not an existing folder changes nothing; one outside every drive
    // is refused with a reason; an existing local folder lands, in its drive form.
    ScopedDrives drives;
    Installer::WelcomePage::TestAccess::setInstallPath (page, 0, drives.driveC().getChildFile ("missing").getFullPathName());
    EXPECT_EQ (page.getInstallPaths()[0], resolved);

    // This folder exists, unlike the one before, so the refusal comes from its place outside the
    // drives and not from its absence.
    auto elsewhere = f.temp.child ("Not On A Drive");
    elsewhere.createDirectory();
    Installer::WelcomePage::TestAccess::setInstallPath (page, 0, elsewhere.getFullPathName());
    EXPECT_EQ (page.getInstallPaths()[0], resolved);
    EXPECT_TRUE (page.getFolderNotice().startsWith ("This folder cannot be used: ")) << page.getFolderNotice();

    auto chosenFolder = drives.driveC().getChildFile ("My Sounds & More");
    chosenFolder.createDirectory();
    Installer::WelcomePage::TestAccess::setInstallPath (page, 0, chosenFolder.getFullPathName());
    // The chosen folder is kept with its drive letter and backslashes, not as the path on the test
    // machine. The ampersand must come through unchanged as well.
    const juce::String chosen ("C:\\My Sounds & More");
    EXPECT_EQ (page.getInstallPaths()[0], chosen);
    // An accepted folder also clears the notice left by the refused one.
    EXPECT_TRUE (page.getFolderNotice().isEmpty());

    click (page.getAgreeCheckbox());
    EXPECT_TRUE (page.getInstallButton().isEnabled()) << "a mandatory object is something to install";
    click (page.getInstallButton());

    auto object = f.manifestChild().getChildWithName (Ids::Objects).getChild (0);
    // The user's folder is saved in the object's defaultInstallPath, replacing the manifest's
    // value, so whatever reads the saved choices finds it there.
    EXPECT_EQ (object[Ids::defaultInstallPath].toString(), chosen) << "installed, as its box shows";
}

TEST (WelcomePage, OpenGLPreferenceFileIsCreatedReadAndWritten)
{
    PageFixture f;
    const auto file = f.roaming().getChildFile ("Zov Audio/Quorvex Light/gl");

    {
        // This page lives only in the inner block, so the page built after it can know the choice
        // from the file alone.
        ShownWelcomePage shown (f);
        EXPECT_EQ (file.loadFileAsString(), "0") << "created with the manifest's default";
        EXPECT_FALSE (shown.page.getOpenGLCheckbox()->getToggleState());

        click (*shown.page.getOpenGLCheckbox());
        // The box writes the file as soon as it is clicked; INSTALL is not pressed in this test.
        EXPECT_EQ (file.loadFileAsString(), "1");
    }

    ShownWelcomePage again (f);
    EXPECT_TRUE (again.page.getOpenGLCheckbox()->getToggleState()) << "an existing 1 ticks the box";
}

TEST (WelcomePage, LicenceClickWritesTheEmbeddedPdfBesideThePropertiesFile)
{
    PageFixture f;
    ShownWelcomePage shown (f);
    const auto eula = f.context.propertiesFile.getParentDirectory().getChildFile ("EULA.pdf");
    eula.getParentDirectory().createDirectory();
    // Text that differs from the embedded PDF, so the comparison below fails if an existing file
    // is kept as it is.
    eula.replaceWithText ("an older, damaged copy");

    // Pressed on the sentence, released elsewhere: still a click.
    auto* sentence = shown.page.getLicenseDisclaimer();
    auto mouse = juce::Desktop::getInstance().getMainMouseSource();
    // The release at 500, 500 lies outside the 385 by 40 sentence, while the press at 5, 5 lies
    // inside it. The event is sent straight to the component, so no real pointer is needed.
    sentence->mouseUp (juce::MouseEvent (mouse, { 500.0f, 500.0f }, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, sentence, sentence,
                                         juce::Time::getCurrentTime(), { 5.0f, 5.0f }, juce::Time::getCurrentTime(), 1, false));

    juce::MemoryBlock written;
    ASSERT_TRUE (eula.loadFileAsData (written));
    EXPECT_EQ (written, juce::MemoryBlock (BinaryData::EULA_pdf, (size_t) BinaryData::EULA_pdfSize));
    EXPECT_FALSE (shown.page.getAgreeCheckbox().getToggleState()) << "reading the licence is not agreeing";
}

TEST (WelcomePage, ALicenceFileThatIsALinkIsLeftAloneWithWhatItPointsTo)
{
    PageFixture f;
    ShownWelcomePage shown (f);
    const auto eula = f.context.propertiesFile.getParentDirectory().getChildFile ("EULA.pdf");
    const auto elsewhere = f.temp.folder.getChildFile ("elsewhere.txt");
    eula.getParentDirectory().createDirectory();
    elsewhere.replaceWithText ("not the installer's");
    // The link is made at the licence's own path and points to the other file; writing through it
    // would overwrite that file's text.
    ASSERT_TRUE (elsewhere.createSymbolicLink (eula, true));

    Installer::WelcomePage::TestAccess::openLicence (shown.page);

    EXPECT_EQ (elsewhere.loadFileAsString(), "not the installer's");
    EXPECT_TRUE (eula.isSymbolicLink());
}

TEST (WelcomePage, ShieldShowsUntilTheProcessHasRights)
{
    // The second argument says whether the process has administrator rights; the fixture further
    // down leaves it out and gets a page without the shield.
    PageFixture withoutRights (shippedLikeManifest, false);
    ShownWelcomePage shown (withoutRights);
    EXPECT_TRUE (shown.page.getInstallButton().hasShieldIcon());

    RuntimeProperties runtime;
    runtime.setTree (withoutRights.context.runtimeTree);
    runtime.setBool (Ids::AdminPermissions, true);
    // Nothing is pumped after the property is set, so the page must follow a change of the runtime
    // tree at once, without being rebuilt.
    EXPECT_FALSE (shown.page.getInstallButton().hasShieldIcon());

    PageFixture withRights;
    ShownWelcomePage elevated (withRights);
    EXPECT_FALSE (elevated.page.getInstallButton().hasShieldIcon());
}

// Eight objects leave no room for a folder line under each row or for the notice above them:
// each folder follows its object's name on the row, and a notice takes the place of the
// product name and version, in full.
TEST (WelcomePage, CompactLayoutKeepsEachFolderAndAReadableNotice)
{
    juce::String objects;

    for (int i = 1; i <= 8; ++i)
        objects << "<Object objectName=\"Part " << i << "\" objectPath=\"p" << i
                << "\" visible=\"1\" installationOptional=\"1\" defaultSelection=\"1\" allowUserPath=\"1\" defaultInstallPath=\"C:/Parts/" << i << "\"/>";

    const auto manifest = "<Manifest AppName=\"Many\" AppVersion=\"1.0\" AppUuid=\"u\" CompanyName=\"C\"><Objects>" + objects + "</Objects></Manifest>";
    // The fixture gets a pointer into the manifest string, which is a named variable so that the
    // text stays alive during the call.
    PageFixture f (manifest.toRawUTF8());
    ShownWelcomePage shown (f);
    auto& page = shown.page;

    auto elsewhere = f.temp.child ("Not On A Drive");
    elsewhere.createDirectory();
    Installer::WelcomePage::TestAccess::setInstallPath (page, 0, elsewhere.getFullPathName());
    ASSERT_TRUE (page.getFolderNotice().isNotEmpty());

    juce::Image image (juce::Image::ARGB, 495, 630, true);
    {
        juce::Graphics g (image);
        // paint() draws the page itself without its child components, so the pixels counted below
        // come from the page's own text and not from the check boxes.
        page.paint (g);
    }

    // Counts the pixels in an area that match a colour test. The image starts transparent, so the
    // alpha limit leaves out untouched pixels and faint edges of letters.
    auto count = [&image] (juce::Rectangle<int> area, std::function<bool (juce::Colour)> wanted) {
        int n = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                n += (image.getPixelAt (x, y).getAlpha() > 100 && wanted (image.getPixelAt (x, y))) ? 1 : 0;

        return n;
    };

    // Strong red with limited green: white has green 0xFF and fails, so header text in white is
    // not taken for the notice.
    auto isNotice = [] (juce::Colour c) { return c.getRed() > 0xF0 && c.getGreen() < 0xC8; };
    // A middle range of red, 0x91 to 0xC7, which leaves out both near-white text and dark
    // background.
    auto isFolder = [] (juce::Colour c) { return c.getRed() > 0x90 && c.getRed() < 0xC8; };

    EXPECT_GT (count ({ 55, 50, 385, 75 }, isNotice), 400) << "the notice in the header's place";
    EXPECT_EQ (count ({ 55, 50, 385, 75 }, [] (juce::Colour c) { return c.getGreen() > 0xF0; }), 0) << "no product name under it";

    for (int i = 0; i < 8; ++i)
    {
        auto row = page.getObjectCheckbox (i)->getBounds();
        // withLeft moves only the left edge to x = 150 and keeps the right one, so the count
        // covers the part of the row where the folder is drawn.
        EXPECT_GT (count (row.withLeft (150), isFolder), 20) << "the folder of row " << i << " beside its name";
    }
}

TEST (WelcomePage, SaysWhatInstallDoesAndANewerVersionGoesOnlyWhenConfirmed)
{
    // An empty version means that nothing is installed. The others are compared with the
    // manifest's 1.1.2: older is updated, equal is repaired, newer needs the extra box.
    struct Case
    {
        const char* installed;
        const char* line;
        bool asksToConfirm;
    };
    const Case cases[] = {
        { "", "INSTALL installs Quorvex Light 1.1.2.", false },
        { "1.1.0", "Quorvex Light 1.1.0 is installed: INSTALL updates it to 1.1.2.", false },
        { "1.1.2", "Quorvex Light 1.1.2 is installed: INSTALL repairs it.", false },
        { "1.2.0", "Quorvex Light 1.2.0 is installed. This installer has the older 1.1.2.", true },
    };

    for (auto& c : cases)
    {
        PageFixture f;
        // Set before the page is built, since the extra box either exists from the start or is
        // null.
        f.context.runtimeTree.setProperty (Ids::InstalledVersion, c.installed, nullptr);
        ShownWelcomePage shown (f);
        auto& page = shown.page;

        EXPECT_EQ (page.getInstallStateLine(), c.line);
        EXPECT_TRUE (page.getAnnouncement().contains (c.line));
        ASSERT_EQ (page.getDowngradeCheckbox() != nullptr, c.asksToConfirm) << c.installed;
        click (page.getAgreeCheckbox());

        if (auto* confirm = page.getDowngradeCheckbox())
        {
            // Above the rows, where a notice goes, and first in the Tab order.
            EXPECT_LT (confirm->getBottom(), page.getObjectCheckbox (0)->getY());
            EXPECT_FALSE (page.getInstallButton().isEnabled()) << "a newer version stays until the user agrees";
            click (*confirm);
        }

        EXPECT_TRUE (page.getInstallButton().isEnabled()) << c.installed;
        click (page.getInstallButton());
        EXPECT_EQ (nextPage (f), 1);
        // For the first three cases there is no box to tick, and the saved value must read as
        // false; it is true only after the confirmation.
        EXPECT_EQ ((bool) f.context.persistedTree[Ids::DowngradeAllowed], c.asksToConfirm) << c.installed;
    }
}

TEST (WelcomePage, TheFolderChosenLastTimeIsProposedAgain)
{
    PageFixture f (userPathManifest);
    RuntimeProperties runtime;
    runtime.setTree (f.context.runtimeTree);
    runtime.setPreviousFolders ({});
    juce::StringPairArray previous;
    // Folders are remembered by object name, so this key must match the manifest's objectName for
    // the row to find its folder.
    previous.set ("Sounds", "D:/Music/P Sounds");
    runtime.setPreviousFolders (previous);

    ShownWelcomePage shown (f);
    EXPECT_EQ (shown.page.getInstallPaths(), juce::StringArray ({ "D:/Music/P Sounds" }));

    // A folder the installation would refuse is not proposed.
    previous.set ("Sounds", "Music\\P Sounds");
    runtime.setPreviousFolders (previous);
    ShownWelcomePage again (f);
    // Checks only that the relative path, which has no drive, is turned down; what the page
    // proposes instead is left open.
    EXPECT_NE (again.page.getInstallPaths()[0], "Music\\P Sounds");
}

TEST (WelcomePage, ShowsTheSpaceTheChoicesNeedAndSaysWhenADiskIsTooSmall)
{
    PageFixture f;
    RuntimeProperties runtime;
    runtime.setTree (f.context.runtimeTree);
    juce::StringPairArray sizes;
    sizes.set ("Quorvex Light.vst3", "11859000");
    sizes.set ("Quorvex Light.aaxplugin", "142000001");
    runtime.setObjectSizes (sizes);

    ShownWelcomePage shown (f);
    auto& page = shown.page;
    // 11859000 + 142000001 = 153859001 bytes, shown as 154 MB. A megabyte is a million bytes here:
    // with 1048576 the figure would be about 147.
    EXPECT_EQ (page.getSpaceLine(), "Space required: 154 MB");
    EXPECT_EQ (page.getSpaceNotice(), "");

    click (*page.getObjectCheckbox (1));   // without the AAX
    EXPECT_EQ (page.getSpaceLine(), "Space required: 12 MB");

    // More than any disk holds: the page says so before INSTALL, naming the disk.
    sizes.set ("Quorvex Light.vst3", "1000000000000000000");
    // The size, 10 to the power of 18, still fits a signed 64-bit number. A new page is built
    // afterwards to show the notice for it.
    runtime.setObjectSizes (sizes);
    ShownWelcomePage huge (f);
    EXPECT_TRUE (huge.page.getSpaceNotice().startsWith ("Not enough space on ")) << huge.page.getSpaceNotice();
    EXPECT_TRUE (huge.page.getSpaceNotice().endsWith ("Free some space, then press INSTALL."));
    EXPECT_EQ (huge.page.getAnnouncement(), huge.page.getSpaceNotice());
}

// A VST3 plug-in in a folder that hosts do not scan by themselves is found by none of them: the
// page says so beside that folder, on screen and to a screen reader, before INSTALL. Other
// objects go where they like.
TEST (WelcomePage, SaysWhenAVst3FolderIsNotOneHostsScan)
{
    // Both rows let the user choose a folder, but only the first is a VST3, so the same folder can
    // be tried on each with different results.
    const char* const manifest = R"(<Manifest AppName="P" AppVersion="2.0" AppUuid="u" CompanyName="C">
  <Objects>
    <Object objectName="P.vst3" objectPath="P.vst3" visible="1" installationOptional="1" defaultSelection="1" allowUserPath="1" defaultInstallPath="C:/Program Files/Common Files/VST3"/>
    <Object objectName="P Sounds" objectPath="Sounds" visible="1" installationOptional="1" defaultSelection="1" allowUserPath="1" defaultInstallPath="C:/P/Sounds"/>
  </Objects>
</Manifest>)";

    ScopedDrives drives;
    PageFixture f (manifest);
    ShownWelcomePage shown (f);
    auto& page = shown.page;
    EXPECT_FALSE (page.isFolderUnscanned (0)) << "the default is the machine's VST3 folder";
    EXPECT_FALSE (page.isFolderUnscanned (1));

    // The per-user VST3 folder depends on the account running the test, so its path is put
    // together from the logon name.
    const auto userVst3 = "users/" + juce::SystemStats::getLogonName() + "/AppData/Local/Programs/Common/VST3";
    struct Case
    {
        int row;
        juce::String folderOnC;
        bool unscanned;
    };
    const Case cases[] = {
        { 0, "Plugins/VST3", true },
        { 0, userVst3, false },
        { 0, "program files/common files/vst3", false },   // Windows compares without letter case
        { 1, "Plugins/VST3", false },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.folderOnC);
        auto folder = drives.driveC().getChildFile (c.folderOnC);
        // The folder has to exist first, because the page ignores a chosen path that is not an
        // existing folder and would keep the previous one.
        ASSERT_TRUE (folder.createDirectory().wasOk());
        Installer::WelcomePage::TestAccess::setInstallPath (page, c.row, folder.getFullPathName());
        EXPECT_EQ (page.isFolderUnscanned (c.row), c.unscanned);
        EXPECT_EQ (page.getObjectCheckbox (c.row)->getDescription().contains (vst3FolderNotScannedText), c.unscanned)
            << page.getObjectCheckbox (c.row)->getDescription();
        // The description begins with the folder in either case, so a warning can only follow it
        // and never replaces it.
        EXPECT_TRUE (page.getObjectCheckbox (c.row)->getDescription().startsWith (page.getInstallPaths()[c.row]));
    }
}
