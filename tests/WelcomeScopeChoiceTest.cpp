#include <gtest/gtest.h>

#include "PageTestSupport.h"
#include "JucePrinters.h"
#include "UiTestAccess.h"
#include "engine/InstallPlan.h"

using namespace ZovAudio;
using namespace ZovAudio::Testing;
using Installer::WelcomePage;

namespace
{
// The shape of a product built for both scopes: a VST3 whose folder the user may choose and
// an AAX bundle, which has no folder of the user's own.
const char* const bothScopesManifest = R"(<Manifest AppName="Quorvex Light" AppVersion="2.0.1" AppUuid="u" CompanyName="Zov Audio">
  <Objects>
    <Object objectName="Quorvex Light.vst3" objectPath="Quorvex Light.vst3" visible="1" allowUserPath="1" installationOptional="1" defaultSelection="1" defaultInstallPath="C:/Program Files/Common Files/VST3"/>
    <Object objectName="Quorvex Light.aaxplugin" objectPath="Quorvex Light.aaxplugin.zip" visible="1" installationOptional="1" defaultSelection="1" defaultInstallPath="C:/Program Files/Common Files/Avid/Audio/Plug-Ins"/>
  </Objects>
</Manifest>)";

// As the application sets it up for a build that offers both scopes.
struct BothScopesPage
{
    BothScopesPage (InstallScope proposed, const juce::String& versionForEveryone, const juce::String& versionForUser)
        : fixture (bothScopesManifest, false)
    {
        AppProperties app;
        app.setTree (fixture.context.persistedTree);
        app.setInstallScope (proposed);

        RuntimeProperties runtime;
        runtime.setTree (fixture.context.runtimeTree);
        runtime.setInstalledIn (InstallScope::machine, { versionForEveryone, {} });
        runtime.setInstalledIn (InstallScope::user, { versionForUser, {} });

        page = std::make_unique<WelcomePage> (fixture.context);
        page->setSize (495, 630);
    }

    InstallScope persistedScope() const
    {
        AppProperties app;
        app.setTree (fixture.context.persistedTree);
        return app.getInstallScope();
    }

    PageFixture fixture;
    std::unique_ptr<WelcomePage> page;
};

juce::String userVst3Folder()
{
    return InstallPlan::folderTextFor ("C:/__userProgramFilesCommonDir__/VST3");
}

// Space on an option, as the keyboard chooses it; the click arrives through the loop. (The page
// is not on screen here: nothing can hold the keyboard focus.)
void chooseWithSpace (Installer::ChoiceOption& option)
{
    EXPECT_TRUE (option.keyPressed (juce::KeyPress (juce::KeyPress::spaceKey)));
    pumpMessages (100);
}
}

// The scope decides each row's folder, which rows can be installed, the shield, the note about
// hosts and what the page says is installed; the saved choices follow, so the plan does too.
TEST (WelcomeScopeChoice, TheRowsTheShieldAndThePlanFollowTheScopeChosen)
{
    BothScopesPage shown (InstallScope::user, "1.0.0", "");
    auto& page = *shown.page;
    auto* forMe = page.getScopeOption (InstallScope::user);
    auto* forEveryone = page.getScopeOption (InstallScope::machine);
    ASSERT_NE (forMe, nullptr);
    ASSERT_NE (forEveryone, nullptr);

    struct Expected
    {
        InstallScope scope;
        juce::String vst3Folder;
        bool aaxOffered, shield;
        juce::String scopeNote, stateLineHas;
    };

    const Expected states[] = {
        { InstallScope::user, userVst3Folder(), false, false, WelcomePage::hostsMissUserFolderText, "installs" },
        { InstallScope::machine, "C:/Program Files/Common Files/VST3", true, true, "", "1.0.0" },
        { InstallScope::user, userVst3Folder(), false, false, WelcomePage::hostsMissUserFolderText, "installs" },
    };

    for (auto& expected : states)
    {
        if (expected.scope != shown.persistedScope())
            chooseWithSpace (*page.getScopeOption (expected.scope));

        const auto scope = textOf (expected.scope);
        EXPECT_EQ (shown.persistedScope(), expected.scope);
        EXPECT_EQ (forMe->getToggleState(), expected.scope == InstallScope::user) << scope;
        EXPECT_EQ (forEveryone->getToggleState(), expected.scope == InstallScope::machine) << scope;
        EXPECT_EQ (page.getInstallPaths()[0], expected.vst3Folder) << scope;
        EXPECT_TRUE (page.getPathButton (0)->isVisible()) << scope;

        auto& aax = *page.getObjectCheckbox (1);
        EXPECT_EQ (page.isOfferedInScope (1), expected.aaxOffered) << scope;
        EXPECT_EQ (aax.isEnabled(), expected.aaxOffered) << scope;
        EXPECT_EQ (aax.getToggleState(), expected.aaxOffered) << scope;
        EXPECT_EQ (aax.getDescription(), expected.aaxOffered ? "C:/Program Files/Common Files/Avid/Audio/Plug-Ins" : WelcomePage::noUserFolderText)
            << scope;

        EXPECT_EQ (page.getInstallButton().hasShieldIcon(), expected.shield) << scope;
        EXPECT_EQ (page.getScopeNote(), expected.scopeNote) << scope;
        EXPECT_TRUE (page.getInstallStateLine().contains (expected.stateLineHas)) << scope << ": " << page.getInstallStateLine();
    }

    // INSTALL in the scope chosen: the VST3 goes to the user's own folder, the AAX is left out.
    page.getAgreeCheckbox().setToggleState (true, juce::sendNotificationSync);
    WelcomePage::TestAccess::startInstallation (page);
    auto plan = InstallPlan::fromSavedChoices (shown.fixture.context.persistedTree, shown.fixture.context.manifestTree);
    EXPECT_EQ (plan.scope, InstallScope::user);
    ASSERT_EQ (plan.objects.size(), 1u);
    EXPECT_EQ (plan.objects[0].name(), "Quorvex Light.vst3");
    EXPECT_EQ (Platform::get().nativePathOf (plan.objects[0].folder), Platform::get().nativePathOf (Platform::get().fileForPath (userVst3Folder())));
    EXPECT_TRUE (plan.leftOut.isEmpty()) << "the AAX goes unticked: the page has said why";
}

// For a screen reader and the keyboard the choice is two options among the page's controls:
// named with "Install for:", checked as chosen; Space chooses, Return is left to INSTALL.
TEST (WelcomeScopeChoice, OptionsAreReadAndChosenLikeTheOtherControls)
{
    BothScopesPage shown (InstallScope::machine, "", "");
    auto& page = *shown.page;
    auto* forMe = page.getScopeOption (InstallScope::user);
    ASSERT_NE (forMe, nullptr);

    auto handler = forMe->createAccessibilityHandler();
    EXPECT_EQ (handler->getRole(), juce::AccessibilityRole::radioButton);
    EXPECT_EQ (handler->getTitle(), "Install for: only me");
    EXPECT_TRUE (handler->getCurrentState().isCheckable());
    EXPECT_FALSE (handler->getCurrentState().isChecked());
    auto forEveryoneHandler = page.getScopeOption (InstallScope::machine)->createAccessibilityHandler();
    EXPECT_EQ (forEveryoneHandler->getTitle(), "Install for: everyone on this computer");
    EXPECT_TRUE (forEveryoneHandler->getCurrentState().isChecked());

    // Between the header and the first row, in reading and in Tab order.
    auto order = page.createFocusTraverser()->getAllComponents (&page);
    auto at = [&order] (juce::Component* c) { return std::find (order.begin(), order.end(), c) - order.begin(); };
    EXPECT_LT (at (forMe), at (page.getScopeOption (InstallScope::machine)));
    EXPECT_LT (at (page.getScopeOption (InstallScope::machine)), at (page.getObjectCheckbox (0)));
    EXPECT_LT (forMe->getBottom(), page.getObjectCheckbox (0)->getY());

    EXPECT_FALSE (forMe->keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    pumpMessages (100);
    EXPECT_EQ (shown.persistedScope(), InstallScope::machine);

    chooseWithSpace (*forMe);
    EXPECT_EQ (shown.persistedScope(), InstallScope::user);
    EXPECT_TRUE (handler->getCurrentState().isChecked());
    EXPECT_TRUE (page.getLastAnnouncement().contains (page.getInstallStateLine()));
}

// Installed for the user and for everyone: the page says which VST3 copy hosts load, whichever
// scope is chosen. Installed in one scope only, or in a build without the choice, it says nothing
// of the kind and shows no choice.
TEST (WelcomeScopeChoice, SaysThatHostsLoadTheUserCopyFirstWhenBothAreInstalled)
{
    struct Case
    {
        juce::String forEveryone, forUser;
        InstallScope proposed;
        bool says;
    };
    const Case cases[] = { { "2.0.1", "2.0.1", InstallScope::machine, true },
                           { "2.0.1", "1.0.0", InstallScope::user, true },
                           { "2.0.1", "", InstallScope::machine, false },
                           { "", "2.0.1", InstallScope::user, false } };

    for (auto& c : cases)
    {
        BothScopesPage shown (c.proposed, c.forEveryone, c.forUser);
        EXPECT_EQ (shown.page->getInstallStateLine().contains (WelcomePage::userCopyFirstText), c.says)
            << c.forEveryone << " / " << c.forUser << ": " << shown.page->getInstallStateLine();
    }

    PageFixture machineBuild (bothScopesManifest, false);
    WelcomePage page (machineBuild.context);
    page.setSize (495, 630);
    EXPECT_EQ (page.getScopeOption (InstallScope::user), nullptr);
    EXPECT_EQ (page.getScopeOption (InstallScope::machine), nullptr);
    EXPECT_EQ (page.getScopeNote(), "");
    EXPECT_EQ (page.getObjectCheckbox (0)->getY(), 200);
}
