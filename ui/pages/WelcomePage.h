#pragma once

#include "../controls/CheckmarkWithText.h"
#include "../controls/ChoiceOption.h"
#include "../controls/ClickableLicenseDisclaimer.h"
#include "../controls/InstallButton.h"
#include "InstallChoices.h"
#include "Page.h"
#include "../controls/SelectPathButton.h"
#include "../../model/RuntimeProperties.h"

#include <optional>

namespace Installer
{

/** The first page: the objects to install with their folders, the product's OpenGL preference,
    the licence and "I agree", and INSTALL, which writes the choices into the persisted state and
    asks for the installation page. A build that offers both scopes adds the choice for whom to
    install: the folders, what is installed and the shield follow the scope chosen. */
class WelcomePage final : public Page
{
public:
    explicit WelcomePage (const PageContext& context);
    ~WelcomePage() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Button* getDefaultButton() override { return &installButton; }
    juce::String getAnnouncement() const override;

    // For tests only: the page's controls and what it says, as the tests look at them.
    CheckmarkWithText& getAgreeCheckbox() { return agreeCheckbox; }
    /** Shown only when a newer version is installed: INSTALL waits until it is ticked. */
    CheckmarkWithText* getDowngradeCheckbox() { return downgradeCheckbox.get(); }
    /** What INSTALL will do with the version on the machine, in a sentence. */
    const juce::String& getInstallStateLine() const { return installStateLine; }
    /** "Space required: 154 MB" for the current choices. */
    const juce::String& getSpaceLine() const { return spaceLine; }
    /** Says when a chosen folder's volume has less room than the choices need there. */
    const juce::String& getSpaceNotice() const { return spaceNotice; }
    InstallButton& getInstallButton() { return installButton; }
    CheckmarkWithText* getOpenGLCheckbox() { return openGLCheckbox.get(); }
    CheckmarkWithText* getObjectCheckbox (int i) { return objectCheckboxes[i]; }
    SelectPathButton* getPathButton (int i) { return pathButtons[i]; }
    ClickableLicenseDisclaimer* getLicenseDisclaimer() { return licenseDisclaimer.get(); }
    const juce::StringArray& getInstallPaths() const { return installPaths; }
    const juce::String& getFolderNotice() const { return folderNotice; }
    /** The option of the scope, where the build offers the choice; nullptr elsewhere. */
    ChoiceOption* getScopeOption (ZovAudio::InstallScope scope) { return scope == ZovAudio::InstallScope::user ? forMeOption.get() : forEveryoneOption.get(); }
    /** What the page says below the choice of scope about the scope chosen; "" when nothing. */
    juce::String getScopeNote() const;
    /** Whether row i can be installed in the scope chosen (else it is greyed, with why). */
    bool isOfferedInScope (int i) const { return installPaths[i].isNotEmpty(); }

    static constexpr const char* scopeChoiceLabel = "Install for:";
    static constexpr const char* hostsMissUserFolderText = "Some hosts (for example those that scan only the machine-wide VST3 folder) "
                                                           "will not see a plug-in installed for you alone until you add its folder.";
    static constexpr const char* noUserFolderText = "Only for everyone on this computer: it has no folder of your own";
    static constexpr const char* userCopyFirstText = "It is installed both for you alone and for everyone on this computer: "
                                                     "hosts load the per-user VST3 copy first.";
    /** Whether row i is a VST3 plug-in going to a folder hosts do not scan by themselves. */
    bool isFolderUnscanned (int i) const;

    /** How the tests reach the page's actions without a click or a folder chooser: defined in
        tests/UiTestAccess.h. */
    struct TestAccess;

private:
    /** The product's OpenGL preference file: roaming application data / company / product / "gl". */
    static juce::File openGLPreferenceFile (const juce::String& companyName, const juce::String& appName);

    /** "EULA.pdf" beside the properties file. */
    juce::File licenceFile() const;

    /** Writes the licence PDF beside the properties file and opens it with its default program. */
    void openLicence();

    /** Copies the shipped manifest with the user's choices into the persisted state, then asks
        for the installation page. */
    void startInstallation();

    /** The user's choices as the page shows them now. */
    juce::Array<ObjectChoice> currentChoices() const;

    /** Sets the folder of visible object i, as a folder chooser would: an existing folder that
        the installation accepts (a plain local path), else the page says why and keeps the old. */
    void setInstallPath (int index, const juce::String& folder);

    /** The shipped manifest's objects that are for this machine. */
    juce::Array<ZovAudio::ManifestObject> objectsForThisMachine() const;
    void addObjectRows();
    void drawUnscannedNote (juce::Graphics& g, int index, juce::Rectangle<float> pathLine);
    void addOpenGLOption();
    /** The state line (and the downgrade box) for what is installed in the scope chosen. */
    void updateInstallState();
    void addScopeChoice();
    void chooseScope (ZovAudio::InstallScope scope);
    ZovAudio::InstallScope chosenScope() const { return appProperties.getInstallScope(); }
    ZovAudio::InstalledInScope installedInChosenScope() const;
    bool isInstalledInBothScopes() const;
    bool hasVst3Row() const;
    /** The folder (as written) the object goes to in the scope chosen, from what went where last
        time; nothing when the scope has no folder for it. */
    std::optional<juce::String> folderInChosenScope (const ZovAudio::ManifestObject& object, const juce::StringPairArray& previous) const;
    /** Row i as the scope chosen offers it: its folder, or greyed and unticked when it has none. */
    void proposeRow (int index);
    void updateShield();
    /** Back from the page of files in use: the choices saved for the installation, not the defaults. */
    void restoreSavedChoices();
    void choosePath (int index);
    void updateInstallButton();
    void updateSpaceNeeded();
    /** Why the last INSTALL, folder choice or choice of objects cannot go on as it is; "" when nothing stands in the way. */
    juce::String currentNotice() const;
    void describeRow (int index);
    void drawFolderBesideLabel (juce::Graphics&, int index);
    void drawScopeChoice (juce::Graphics&);
    /** The folder row i shows: where it goes, or why it cannot be installed in the scope chosen. */
    juce::String shownFolder (int index) const;

    juce::OwnedArray<CheckmarkWithText> objectCheckboxes;
    juce::OwnedArray<SelectPathButton> pathButtons;
    std::unique_ptr<ClickableLicenseDisclaimer> licenseDisclaimer;
    CheckmarkWithText agreeCheckbox { "I agree" };
    std::unique_ptr<CheckmarkWithText> openGLCheckbox;
    std::unique_ptr<CheckmarkWithText> downgradeCheckbox;
    std::unique_ptr<ChoiceOption> forMeOption, forEveryoneOption;
    juce::String installStateLine, spaceLine, spaceNotice;
    InstallButton installButton;
    juce::Array<ZovAudio::ManifestObject> visibleObjects;
    juce::StringArray installPaths;
    juce::StringArray vst3FoldersHostsScan;
    std::unique_ptr<juce::FileChooser> folderChooser;
    juce::Rectangle<float> welcomeBounds;
    juce::Rectangle<int> noticeBounds;
    juce::String folderNotice;
    juce::File openGLFile;
    bool showPathLines = true;

    JUCE_DECLARE_WEAK_REFERENCEABLE (WelcomePage)
};

}   // namespace Installer
