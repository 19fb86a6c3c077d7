#include "WelcomePage.h"
#include "../Colours.h"
#include "../Typefaces.h"
#include "WelcomeLayout.h"
#include "../../framework/OpenGLPreference.h"
#include "../../framework/ZovApp.h"
#include "../../model/InstallFolderCheck.h"
#include "../../model/MachineArchitectures.h"
#include "../../model/PlugInFormats.h"
#include "../../model/ProductVersion.h"
#include "../../model/UserFolders.h"
#include "BinaryData.h"

#include <iostream>

namespace Installer
{

namespace
{
    const char* const openGLNote[] = { "If your system supports OpenGL, this might improve",
                                       "plugin GUI performance in some DAWs like",
                                       "Reaper, Cubase, Nuendo and Studio One." };

    constexpr int scopeRadioGroup = 1;

    juce::Font scopeChoiceFont()
    {
        return getMediumFont().withHeight (0.8f * (float) WelcomeLayout::rowHeight);
    }
}

WelcomePage::WelcomePage (const PageContext& pageContext)
    : Page (pageContext, AppProperties::Welcome)
{
    addAndMakeVisible (installButton);
    installButton.onClick = [this] { startInstallation(); };
    installButton.setEnabled (false);

    runtimeProperties.onAdminPermissionsChanged = [this] (bool) { updateShield(); };
    updateShield();

    runtimeProperties.onRelaunchErrorChanged = [this] (const juce::String& error) {
        repaint();

        if (error.isNotEmpty())
            announce();
    };

    if (context.answers.vst3FoldersHostsScan)
        vst3FoldersHostsScan = context.answers.vst3FoldersHostsScan();

    addScopeChoice();
    updateInstallState();
    addObjectRows();

    if (manifest.hasOpenGLOption())
        addOpenGLOption();

    licenseDisclaimer = std::make_unique<ClickableLicenseDisclaimer> (manifest.getAppName(), [this] { openLicence(); });
    addAndMakeVisible (*licenseDisclaimer);

    addAndMakeVisible (agreeCheckbox);
    agreeCheckbox.onClick = [this] { updateInstallButton(); };

    setTitle ("Welcome to the " + manifest.getAppName() + " installer, version " + manifest.getAppVersion());
    restoreSavedChoices();
    updateSpaceNeeded();
}

void WelcomePage::restoreSavedChoices()
{
    if (! runtimeProperties.keepsChoices())
        return;

    auto saved = readSavedChoices (context.persistedTree, manifest.getTree());

    for (int i = 0; i < juce::jmin (saved.size(), visibleObjects.size()); ++i)
    {
        auto& object = visibleObjects.getReference (i);
        if (! isOfferedInScope (i))
            continue;

        objectCheckboxes[i]->setToggleState (saved[i].ticked || ! object.installationOptional, juce::dontSendNotification);

        if (object.allowUserPath)
        {
            installPaths.set (i, context.answers.folderOnThisSystem (saved[i].installPath));
            describeRow (i);
        }
    }

    // The user agreed before pressing INSTALL, in this run of the installer.
    agreeCheckbox.setToggleState (true, juce::dontSendNotification);

    if (downgradeCheckbox != nullptr)
        downgradeCheckbox->setToggleState (appProperties.isDowngradeAllowed(), juce::dontSendNotification);

    updateInstallButton();
}

juce::String WelcomePage::getAnnouncement() const
{
    auto notice = currentNotice();
    return notice.isNotEmpty() ? notice : getTitle() + ". " + installStateLine + " " + spaceLine;
}

void WelcomePage::updateInstallState()
{
    auto installed = installedInChosenScope().version;
    installStateLine = ZovAudio::describeInstall (manifest.getAppName(), installed, manifest.getAppVersion());

    if (isInstalledInBothScopes())
        installStateLine << " " << userCopyFirstText;

    // A newer version goes only when the user says so.
    if (ZovAudio::installKindFor (installed, manifest.getAppVersion()) != ZovAudio::InstallKind::downgrade)
    {
        downgradeCheckbox.reset();
        return;
    }

    if (downgradeCheckbox != nullptr)
        return;

    downgradeCheckbox = std::make_unique<CheckmarkWithText> ("Replace it with the older " + manifest.getAppVersion());
    addAndMakeVisible (*downgradeCheckbox);
    downgradeCheckbox->onClick = [this] { updateInstallButton(); };
}

ZovAudio::InstalledInScope WelcomePage::installedInChosenScope() const
{
    if (runtimeProperties.offersScopeChoice())
        return runtimeProperties.getInstalledIn (chosenScope());

    return { runtimeProperties.getInstalledVersion(), runtimeProperties.getPreviousFolders() };
}

bool WelcomePage::hasVst3Row() const
{
    for (auto& object : objectsForThisMachine())
        if (object.visible && ZovAudio::isVst3PlugIn (object))
            return true;

    return false;
}

bool WelcomePage::isInstalledInBothScopes() const
{
    return runtimeProperties.offersScopeChoice() && hasVst3Row()
           && runtimeProperties.getInstalledIn (ZovAudio::InstallScope::machine).version.isNotEmpty()
           && runtimeProperties.getInstalledIn (ZovAudio::InstallScope::user).version.isNotEmpty();
}

void WelcomePage::addScopeChoice()
{
    if (! runtimeProperties.offersScopeChoice())
        return;

    forMeOption = std::make_unique<ChoiceOption> ("only me", scopeRadioGroup);
    forEveryoneOption = std::make_unique<ChoiceOption> ("everyone on this computer", scopeRadioGroup);

    for (auto scope : { ZovAudio::InstallScope::user, ZovAudio::InstallScope::machine })
    {
        auto* option = getScopeOption (scope);
        option->setTitle (juce::String (scopeChoiceLabel) + " " + option->getLabel());
        option->setToggleState (scope == chosenScope(), juce::dontSendNotification);
        option->onClick = [this, option, scope] {
            if (option->getToggleState())
                chooseScope (scope);
        };
        addAndMakeVisible (*option);
    }
}

juce::String WelcomePage::getScopeNote() const
{
    return forMeOption != nullptr && chosenScope() == ZovAudio::InstallScope::user && hasVst3Row() ? hostsMissUserFolderText : "";
}

void WelcomePage::chooseScope (ZovAudio::InstallScope scope)
{
    if (scope == chosenScope())
        return;

    // Persisted at once: the installation's plan reads the scope from there.
    appProperties.setInstallScope (scope);

    for (int i = 0; i < visibleObjects.size(); ++i)
        proposeRow (i);

    folderNotice = {};
    updateInstallState();
    updateShield();
    updateInstallButton();
    resized();
    repaint();
    announce();
}

void WelcomePage::updateShield()
{
    // Only everyone's folders need rights; the current user's never do.
    installButton.showShieldIcon (! runtimeProperties.getAdminPermissions() && chosenScope() == ZovAudio::InstallScope::machine);
}

std::optional<juce::String> WelcomePage::folderInChosenScope (const ZovAudio::ManifestObject& object, const juce::StringPairArray& previous) const
{
    auto proposed = ZovAudio::folderToPropose (object, previous);

    // A folder chosen last time in this scope stays; the shipped one becomes the user's own.
    if (chosenScope() == ZovAudio::InstallScope::machine || proposed != object.defaultInstallPath)
        return proposed;

    return ZovAudio::userFolderFor (object.defaultInstallPath);
}

void WelcomePage::proposeRow (int index)
{
    auto& object = visibleObjects.getReference (index);
    auto folder = folderInChosenScope (object, installedInChosenScope().previousFolders);
    auto* box = objectCheckboxes[index];

    // A mandatory object is installed whatever its default says: it shows ticked and grey. One
    // the scope has no folder for is not installed: it shows unticked and grey, with why.
    box->setToggleState (folder.has_value() && (object.defaultSelection || ! object.installationOptional), juce::dontSendNotification);
    box->setEnabled (folder.has_value() && object.installationOptional);
    pathButtons[index]->setVisible (folder.has_value() && object.allowUserPath);

    installPaths.set (index, folder.has_value() ? context.answers.folderOnThisSystem (*folder) : juce::String());
    describeRow (index);
}

bool WelcomePage::isFolderUnscanned (int index) const
{
    return isOfferedInScope (index) && ZovAudio::isVst3PlugIn (visibleObjects[index]) && ! vst3FoldersHostsScan.isEmpty()
           && ! ZovAudio::isAmongFolders (installPaths[index], vst3FoldersHostsScan);
}

void WelcomePage::describeRow (int index)
{
    // The folder is what a screen reader adds to the row's name, on the box and on its button,
    // with the note when hosts would not find the plug-in there.
    auto description = isOfferedInScope (index) ? installPaths[index] : juce::String (noUserFolderText);

    if (isFolderUnscanned (index))
        description << ". " << ZovAudio::vst3FolderNotScannedText;

    objectCheckboxes[index]->setDescription (description);
    pathButtons[index]->setTitle ("Choose the folder for " + visibleObjects[index].objectName);
    pathButtons[index]->setDescription (description);
}

WelcomePage::~WelcomePage()
{
    masterReference.clear();
}

juce::Array<ZovAudio::ManifestObject> WelcomePage::objectsForThisMachine() const
{
    const auto machine = runtimeProperties.getNativeMachine();
    return machine.isEmpty() ? manifest.getObjects() : ZovAudio::objectsForMachine (manifest.getObjects(), machine);
}

void WelcomePage::addObjectRows()
{
    // An object built for other machines is not offered: it would not be installed.
    for (auto& object : objectsForThisMachine())
    {
        if (! object.visible)
            continue;

        const int index = visibleObjects.size();
        visibleObjects.add (object);

        auto* box = objectCheckboxes.add (new CheckmarkWithText (object.objectName));
        addAndMakeVisible (box);
        box->onClick = [this] { updateInstallButton(); };

        auto* pathButton = pathButtons.add (new SelectPathButton());
        addChildComponent (pathButton);
        pathButton->onClick = [this, index] { choosePath (index); };

        // Where the user put it last time, when they may choose.
        installPaths.add ({});
        proposeRow (index);
    }
}

juce::File WelcomePage::openGLPreferenceFile (const juce::String& companyName, const juce::String& appName)
{
    auto roaming = ZovAudio::ZovApp::getRoamingFolder();

    if (roaming == juce::File())
        return {};

    return roaming.getChildFile (companyName).getChildFile (appName).getChildFile ("gl");
}

void WelcomePage::addOpenGLOption()
{
    openGLCheckbox = std::make_unique<CheckmarkWithText> ("Enable OpenGL (not recommended)");
    addAndMakeVisible (*openGLCheckbox);

    openGLFile = openGLPreferenceFile (manifest.getCompanyName(), manifest.getAppName());
    const bool enabled = openGLFile != juce::File() ? ZovAudio::OpenGLPreference::readOrCreate (openGLFile, manifest.getOpenGLDefault())
                                                    : manifest.getOpenGLDefault();

    openGLCheckbox->setToggleState (enabled, juce::dontSendNotification);
    openGLCheckbox->setDescription (juce::StringArray (openGLNote, 3).joinIntoString (" "));
    openGLCheckbox->onClick = [this] {
        if (openGLFile != juce::File())
            ZovAudio::OpenGLPreference::write (openGLFile, openGLCheckbox->getToggleState());
    };
}

juce::File WelcomePage::licenceFile() const
{
    return context.propertiesFile.getParentDirectory().getChildFile ("EULA.pdf");
}

void WelcomePage::openLicence()
{
    auto file = licenceFile();

    // A fresh copy each time: the user may have changed or damaged the previous one. It lies
    // where any program of the user can write, so it is replaced only where it is a plain file
    // in plain folders, never through a link put in its way.
    const juce::MemoryBlock pdf (BinaryData::EULA_pdf, (size_t) BinaryData::EULA_pdfSize);
    if (! context.answers.writeUserFile (file, pdf))
    {
        std::cout << "The file " << file.getFullPathName() << " is left alone: it is a link, lies behind one, "
                  << "or cannot be used.\n"
                  << std::flush;
        return;
    }

    file.startAsProcess();
}

void WelcomePage::choosePath (int index)
{
    // From the folder the row shows, as this system names it.
    folderChooser = std::make_unique<juce::FileChooser> ("Select destination directory",
                                                         context.answers.fileOfFolderText (installPaths[index]),
                                                         juce::String(), true);

    juce::WeakReference<WelcomePage> weakThis (this);
    folderChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
                                [weakThis, index] (const juce::FileChooser& chooser) {
                                    if (auto* self = weakThis.get())
                                        self->setInstallPath (index, chooser.getResult().getFullPathName());
                                });
}

void WelcomePage::setInstallPath (int index, const juce::String& folder)
{
    if (folder.isEmpty() || ! juce::File (folder).isDirectory() || ! juce::isPositiveAndBelow (index, installPaths.size()))
        return;

    // The folder travels to the copy with rights, which accepts plain local folders only: say
    // so here rather than let that copy refuse the whole installation.
    auto drivePath = context.answers.folderTextOf (juce::File (folder));
    auto check = ZovAudio::checkInstallFolder (drivePath);
    folderNotice = check.failed() ? "This folder cannot be used: " + check.getErrorMessage() : juce::String();

    if (check.wasOk())
    {
        installPaths.set (index, drivePath);
        describeRow (index);
    }

    updateSpaceNeeded();

    repaint();

    if (folderNotice.isNotEmpty())
        announce();
}

juce::Array<ObjectChoice> WelcomePage::currentChoices() const
{
    juce::Array<ObjectChoice> choices;

    for (int i = 0; i < visibleObjects.size(); ++i)
        choices.add ({ visibleObjects[i], objectCheckboxes[i]->getToggleState(), installPaths[i] });

    return choices;
}

juce::String WelcomePage::currentNotice() const
{
    auto relaunchError = runtimeProperties.getRelaunchError();
    return relaunchError.isNotEmpty() ? relaunchError : folderNotice.isNotEmpty() ? folderNotice
                                                                                  : spaceNotice;
}

void WelcomePage::updateSpaceNeeded()
{
    // The ticked rows in their folders, and every object without a row in its own.
    auto sizes = runtimeProperties.getObjectSizes();
    std::vector<std::pair<juce::String, juce::int64>> writes;

    for (auto& choice : currentChoices())
        if (choice.ticked)
            writes.emplace_back (choice.installPath, sizes[choice.object.objectName].getLargeIntValue());

    for (auto& object : objectsForThisMachine())
        if (auto folder = folderInChosenScope (object, {}); ! object.visible && folder.has_value())
            writes.emplace_back (*folder, sizes[object.objectName].getLargeIntValue());

    auto space = context.answers.spaceFor (writes);
    spaceLine = space.required;
    auto notice = space.notice;
    const bool changed = notice != spaceNotice;
    spaceNotice = notice;
    repaint();

    if (changed && spaceNotice.isNotEmpty())
        announce();
}

void WelcomePage::updateInstallButton()
{
    updateSpaceNeeded();

    // Nothing ticked means nothing to install: INSTALL waits for a choice as well.
    installButton.setEnabled (agreeCheckbox.getToggleState()
                              && (downgradeCheckbox == nullptr || downgradeCheckbox->getToggleState())
                              && choicesInstallSomething (manifest.getTree(), currentChoices(), runtimeProperties.getNativeMachine()));
}

void WelcomePage::startInstallation()
{
    writeInstallChoices (context.persistedTree, manifest.getTree(), currentChoices());

    AppProperties choices;
    choices.setTree (context.persistedTree);
    choices.setDowngradeAllowed (downgradeCheckbox != nullptr && downgradeCheckbox->getToggleState());

    askForPage (AppProperties::Install);
}

juce::String WelcomePage::shownFolder (int index) const
{
    return isOfferedInScope (index) ? installPaths[index] : juce::String (noUserFolderText);
}

void WelcomePage::drawScopeChoice (juce::Graphics& g)
{
    if (forMeOption == nullptr)
        return;

    g.setColour (Colours::textWhite);
    g.setFont (scopeChoiceFont());
    g.drawText (scopeChoiceLabel, 55, forMeOption->getY(), forMeOption->getX() - 55, WelcomeLayout::rowHeight,
                juce::Justification::centredLeft, true);

    g.setColour (Colours::pathText);
    g.setFont (getLightFont().withHeight (14.0f));
    g.drawFittedText (getScopeNote(), { 55, forMeOption->getBottom() + 4, getWidth() - 110, 2 * WelcomeLayout::noteLineHeight },
                      juce::Justification::topLeft, 2, 1.0f);
}

void WelcomePage::drawFolderBesideLabel (juce::Graphics& g, int index)
{
    // No room for a line of its own: the folder follows the label on the row, as far as it fits.
    auto& box = *objectCheckboxes[index];
    const auto labelFont = getMediumFont().withHeight (0.95f * (float) box.getHeight());
    const float x = 55.0f + labelFont.getStringWidthFloat (box.getLabel()) + 12.0f;
    const float right = (float) box.getRight();

    if (right - x < 60.0f)
        return;

    g.setFont (getLightFont().withHeight (0.75f * (float) box.getHeight()));
    g.drawText (shownFolder (index), juce::Rectangle<float> (x, (float) box.getY(), right - x, (float) box.getHeight()),
                juce::Justification::centredLeft, true);
}

void WelcomePage::drawUnscannedNote (juce::Graphics& g, int index, juce::Rectangle<float> pathLine)
{
    // On the line below the folder, before INSTALL: the plug-in would land where no host looks.
    if (! isFolderUnscanned (index))
        return;

    g.setColour (Colours::notice);
    g.drawFittedText (ZovAudio::vst3FolderNotScannedText, pathLine.translated (0.0f, pathLine.getHeight() - 2.0f).toNearestInt(),
                      juce::Justification::left, 1, 0.9f);
    g.setColour (Colours::pathText);
}

void WelcomePage::paint (juce::Graphics& g)
{
    // Why the last INSTALL or folder choice did not go on: between the header and the rows, or
    // where the header's texts are when the rows leave no room there.
    auto notice = currentNotice();

    // Where the rows leave no room below the header, the header gives way only to what must be
    // seen: a notice, or a newer version that stays unless the user agrees.
    const bool noticeInHeader = noticeBounds.getY() < 100;
    const bool mustBeSeen = notice.isNotEmpty() || downgradeCheckbox != nullptr;
    headerTextsShown = ! noticeInHeader || ! mustBeSeen;

    Page::paint (g);

    drawScopeChoice (g);
    g.setColour (Colours::pathText);

    for (int i = 0; i < objectCheckboxes.size(); ++i)
    {
        if (! showPathLines)
        {
            drawFolderBesideLabel (g, i);
            continue;
        }

        auto b = objectCheckboxes[i]->getBounds().toFloat();
        const juce::Rectangle<float> pathLine (55.0f, b.getBottom() + 5.0f, b.getWidth(), b.getHeight());
        g.setFont (getLightFont().withHeight (0.75f * b.getHeight()));
        g.drawText (shownFolder (i), pathLine, juce::Justification::left, true);
        drawUnscannedNote (g, i, pathLine);
    }

    if (openGLCheckbox != nullptr)
    {
        auto b = openGLCheckbox->getBounds().toFloat();
        g.setFont (getLightFont().withHeight (0.75f * b.getHeight()));

        for (int k = 0; k < 3; ++k)
            g.drawText (openGLNote[k], juce::Rectangle<float> (55.0f, b.getBottom() + 5.0f + (float) k * b.getHeight(), b.getWidth(), b.getHeight()),
                        juce::Justification::left, true);
    }

    g.setColour (Colours::headerText);
    g.setFont (getLightFont().withHeight (welcomeBounds.getHeight()));
    g.drawText ("Welcome to the", welcomeBounds, juce::Justification::centredLeft, true);

    // Above the downgrade box when there is one.
    auto textBounds = noticeBounds;

    if (downgradeCheckbox != nullptr)
        textBounds.setBottom (downgradeCheckbox->getY() - 4);

    if (headerTextsShown && noticeInHeader)
        return;

    g.setColour (notice.isNotEmpty() ? Colours::notice : Colours::headerText);
    g.setFont (getLightFont().withHeight (14.0f));
    g.drawFittedText (notice.isNotEmpty() ? notice : installStateLine + "\n" + spaceLine, textBounds, juce::Justification::topLeft,
                      juce::jmax (1, textBounds.getHeight() / 16), 1.0f);
}

void WelcomePage::resized()
{
    Page::resized();

    const int w = getWidth();
    installButton.setBounds (w / 2 - 123, 555, 246, 51);

    const auto layout = WelcomeLayout::forRows (visibleObjects.size(), openGLCheckbox != nullptr, forMeOption != nullptr);
    showPathLines = layout.showsPaths;
    const int rowWidth = w - 50;

    // "Install for:" and its options on one line, the note on the two below.
    if (forMeOption != nullptr)
    {
        int x = 55 + (int) std::ceil (scopeChoiceFont().getStringWidthFloat (scopeChoiceLabel)) + 12;

        for (auto* option : { forMeOption.get(), forEveryoneOption.get() })
        {
            const int width = option->widthFor (WelcomeLayout::rowHeight);
            option->setBounds (x, layout.scopeChoiceTop(), width, WelcomeLayout::rowHeight);
            x += width + 16;
        }
    }

    for (int i = 0; i < visibleObjects.size(); ++i)
    {
        const int y = layout.rowTop (i);

        if (visibleObjects[i].allowUserPath)
        {
            const int p = juce::jmin (rowWidth, 50);
            pathButtons[i]->setBounds (25 + rowWidth - p, y, p, WelcomeLayout::rowHeight);
            objectCheckboxes[i]->setBounds (25, y, rowWidth - p, WelcomeLayout::rowHeight);
        }
        else
        {
            objectCheckboxes[i]->setBounds (25, y, rowWidth, WelcomeLayout::rowHeight);
        }
    }

    if (openGLCheckbox != nullptr)
        openGLCheckbox->setBounds (25, layout.openGLTop(), rowWidth, WelcomeLayout::rowHeight);

    welcomeBounds = { 55.0f, 20.0f, (float) (w - 110), 20.0f };
    noticeBounds = { 55, 128, w - 110, juce::jmax (0, layout.scopeChoiceTop() - 133) };

    // Fewer than three lines of room: the notice takes the place of the product name and version.
    if (noticeBounds.getHeight() < 3 * 16)
        noticeBounds = { 55, 50, w - 110, 75 };
    licenseDisclaimer->setBounds (55, WelcomeLayout::licenceTop, w - 110, 40);

    // At the foot of the notice area, apart from the first row when there is room for that.
    if (downgradeCheckbox != nullptr)
    {
        const int gap = noticeBounds.getHeight() >= WelcomeLayout::rowHeight + 10 + 32 ? 10 : 0;
        downgradeCheckbox->setBounds (25, noticeBounds.getBottom() - WelcomeLayout::rowHeight - gap, rowWidth, WelcomeLayout::rowHeight);
    }

    if (! objectCheckboxes.isEmpty())
    {
        auto last = objectCheckboxes.getLast()->getBounds();
        agreeCheckbox.setBounds (last.getX(), WelcomeLayout::licenceTop + 40 + 5, last.getWidth(), last.getHeight());
    }
}

}   // namespace Installer
