/*
 * Builds and runs the installer's first page: one row for each visible manifest object, an
 * optional OpenGL box, the licence sentence with its agreement box, and INSTALL. The visible
 * objects, their boxes, folder buttons and install paths sit in parallel arrays, so one row index
 * serves painting, layout and folder choice alike. Ticking a row or the agreement decides again
 * whether INSTALL is enabled, and a chosen folder replaces a row's path only after a check.
 * INSTALL writes the choices into the persisted tree, then asks for the next page from a later
 * message.
 */
#include "WelcomePage.h"
#include "Colours.h"
#include "Typefaces.h"
#include "WelcomeLayout.h"
#include "../engine/InstallFolderCheck.h"
#include "../engine/PathPlaceholders.h"
#include "../framework/OpenGLPreference.h"
#include "../framework/ZovApp.h"
#include "../platform/Platform.h"
#include "BinaryData.h"

#include <iostream>

namespace Installer
{

namespace
{
    // One string per drawn line: the loop in paint() counts to three, so a line added or removed
    // here needs that bound changed too.
    const char* const openGLNote[] = { "If your system supports OpenGL, this might improve",
                                       "plugin GUI performance in some DAWs like",
                                       "Reaper, Cubase, Nuendo and Studio One." };
}

WelcomePage::WelcomePage (const PageContext& pageContext)
    : Page (pageContext, AppProperties::Welcome)
{
    addAndMakeVisible (installButton);
    installButton.onClick = [this] { startInstallation(); };
    // The agreement box starts unticked, so INSTALL stays off until updateInstallButton() finds
    // both conditions met.
    installButton.setEnabled (false);

    runtimeProperties.onAdminPermissionsChanged = [this] (bool isAdmin)
    {
        if (isAdmin)
            installButton.removeShieldIcon();
    };

    // Rights already held when the page is built are handled here, so the shield does not depend
    // on a later change being reported.
    if (runtimeProperties.getAdminPermissions())
        installButton.removeShieldIcon();

    // The argument is ignored because paint() reads the current error itself.
    runtimeProperties.onRelaunchErrorChanged = [this] (const juce::String&) { repaint(); };

    addObjectRows();

    // Without the option openGLCheckbox stays null, which is what paint() and resized() test for.
    if (manifest.hasOpenGLOption())
        addOpenGLOption();

    licenseDisclaimer = std::make_unique<ClickableLicenseDisclaimer> (manifest.getAppName(), [this] { openLicence(); });
    addAndMakeVisible (*licenseDisclaimer);

    addAndMakeVisible (agreeCheckbox);
    agreeCheckbox.onClick = [this] { updateInstallButton(); };
}

WelcomePage::~WelcomePage()
{
    // Done before the members go, so a folder dialog that answers late finds a null reference
    // instead of a half-destroyed page.
    masterReference.clear();
}

void WelcomePage::addObjectRows()
{
    for (auto& object : manifest.getObjects())
    {
        // Hidden objects take no row, so a row index is not a manifest index: with the second of
        // three objects hidden, the third one is row 1.
        if (! object.visible)
            continue;

        // Taken before the add, so it equals the position the new entry gets in every one of the
        // parallel arrays.
        const int index = visibleObjects.size();
        visibleObjects.add (object);

        auto* box = objectCheckboxes.add (new CheckmarkWithText (object.objectName));
        addAndMakeVisible (box);
        box->setToggleState (object.defaultSelection, juce::dontSendNotification);
        box->setEnabled (object.installationOptional);   // a mandatory object shows a grey box
        box->onClick = [this] { updateInstallButton(); };

        // Made even for a row whose folder is fixed, where it is never shown: skipping it would
        // shift the later indices of pathButtons against the other arrays.
        auto* pathButton = pathButtons.add (new SelectPathButton());

        auto path = object.defaultInstallPath;
        // Works on a copy: the object in visibleObjects keeps the manifest's text, while
        // installPaths holds the path that is drawn and installed to.
        ZovAudio::resolvePathPlaceholders (path);
        installPaths.add (path);

        if (object.allowUserPath)
        {
            addAndMakeVisible (pathButton);
            // The object is captured by value, since the click comes long after this loop's
            // reference has gone.
            pathButton->onClick = [this, index, object] { choosePath (index, object); };
        }
    }
}

// Gives the file that holds the OpenGL choice, or an empty File when there is no usable roaming
// folder. With D:\Roaming, company "Maker" and app "Synth" it is D:\Roaming\Maker\Synth\gl.
juce::File WelcomePage::openGLPreferenceFile (const juce::String& companyName, const juce::String& appName)
{
    auto roaming = ZovAudio::Platform::get().getSpecialFolderPath (ZovAudio::Platform::SpecialFolder::roamingAppData);

    // juce::File expects an absolute path, so an empty or relative answer must stop here.
    if (! juce::File::isAbsolutePath (roaming))
        return {};

    return juce::File (roaming).getChildFile (companyName).getChildFile (appName).getChildFile ("gl");
}

void WelcomePage::addOpenGLOption()
{
    openGLCheckbox = std::make_unique<CheckmarkWithText> ("Enable OpenGL (not recommended)");
    addAndMakeVisible (*openGLCheckbox);

    openGLFile = openGLPreferenceFile (manifest.getCompanyName(), manifest.getAppName());
    // With no preference file the manifest's default alone sets the box, and later clicks are not
    // stored.
    const bool enabled = openGLFile != juce::File() ? ZovAudio::OpenGLPreference::readOrCreate (openGLFile, manifest.getOpenGLDefault())
                                                    : manifest.getOpenGLDefault();

    openGLCheckbox->setToggleState (enabled, juce::dontSendNotification);
    // Saved at each click, not at INSTALL, so the choice lasts even if the user leaves without
    // installing.
    openGLCheckbox->onClick = [this]
    {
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
    auto written = ZovAudio::Platform::get().writeOwnFile (ZovAudio::ZovApp::getRoamingFolder(), file, pdf);

    // Any result but done ends here, so a document that was not just written is never opened.
    if (written != ZovAudio::Platform::OwnFileResult::done)
    {
        std::cout << "The file " << file.getFullPathName() << " is left alone: it is a link, lies behind one, "
                  << "or cannot be used.\n"
                  << std::flush;
        return;
    }

    file.startAsProcess();
}

void WelcomePage::choosePath (int index, ZovAudio::ManifestObject object)
{
    // Held in a member because launchAsync() returns at once and the chooser must live until the
    // dialog answers.
    folderChooser = std::make_unique<juce::FileChooser> ("Select destination directory",
                                                         ZovAudio::Platform::get().fileForPath (object.defaultInstallPath),
                                                         juce::String(), true);

    // The page can be replaced while the dialog is open; the answer is then dropped.
    juce::WeakReference<WelcomePage> weakThis (this);
    folderChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
                                [weakThis, index] (const juce::FileChooser& chooser)
                                {
                                    if (auto* self = weakThis.get())
                                        self->setInstallPath (index, chooser.getResult().getFullPathName());
                                });
}

// Takes a folder for one row. A cancelled dialog gives an empty path, which returns early and
// leaves both the row's path and any earlier notice as they were.
void WelcomePage::setInstallPath (int index, const juce::String& folder)
{
    if (folder.isEmpty() || ! juce::File (folder).isDirectory() || ! juce::isPositiveAndBelow (index, installPaths.size()))
        return;

    // The folder travels to the copy with rights, which accepts plain local folders only: say
    // so here rather than let that copy refuse the whole installation.
    auto drivePath = ZovAudio::Platform::get().nativePathOf (juce::File (folder));
    auto check = ZovAudio::checkInstallFolder (drivePath);
    // An accepted folder clears the notice of an earlier refusal; a refused one leaves the row's
    // previous path in force.
    folderNotice = check.failed() ? "This folder cannot be used: " + check.getErrorMessage() : juce::String();

    if (check.wasOk())
        installPaths.set (index, drivePath);

    repaint();
}

// Gathers all visible rows in order, unticked ones included, with the tick and path each has now.
juce::Array<ObjectChoice> WelcomePage::currentChoices() const
{
    juce::Array<ObjectChoice> choices;

    for (int i = 0; i < visibleObjects.size(); ++i)
        choices.add ({ visibleObjects[i], objectCheckboxes[i]->getToggleState(), installPaths[i] });

    return choices;
}

void WelcomePage::updateInstallButton()
{
    // Nothing ticked means nothing to install: INSTALL waits for a choice as well.
    installButton.setEnabled (agreeCheckbox.getToggleState()
                              && choicesInstallSomething (manifest.getTree(), currentChoices()));
}

void WelcomePage::startInstallation()
{
    // The choices must be in the tree before the request below is queued, because that request
    // carries the tree.
    writeInstallChoices (context.persistedTree, manifest.getTree(), currentChoices());

    // Asked for from the message loop rather than from inside this click: the page that is
    // showing the click is replaced as soon as the request is seen.
    auto persisted = context.persistedTree;
    // Captures the tree and not the page, which may be gone when this runs.
    juce::MessageManager::callAsync ([persisted]
    {
        AppProperties request;
        request.setTree (persisted);
        request.setNextPage (AppProperties::Install);
    });
}

void WelcomePage::paint (juce::Graphics& g)
{
    Page::paint (g);

    g.setColour (Colours::pathText);

    // Set by resized(), as the layout decides whether there is room for paths.
    if (showPathLines)
    {
        for (int i = 0; i < objectCheckboxes.size(); ++i)
        {
            // A box 20 pixels high that ends at y = 200 gets 15 pixel text in a strip from 205 to
            // 225. The x of 55 matches the column where the box draws its label.
            auto b = objectCheckboxes[i]->getBounds().toFloat();
            g.setFont (getLightFont().withHeight (0.75f * b.getHeight()));
            g.drawText (installPaths[i], juce::Rectangle<float> (55.0f, b.getBottom() + 5.0f, b.getWidth(), b.getHeight()),
                        juce::Justification::left, true);
        }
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

    // Why the last INSTALL or folder choice did not go on, between the header and the rows.
    auto notice = runtimeProperties.getRelaunchError();

    // A relaunch error takes precedence; the folder notice shows only when there is none.
    if (notice.isEmpty())
        notice = folderNotice;

    if (notice.isNotEmpty())
    {
        g.setColour (Colours::notice);
        g.setFont (getLightFont().withHeight (14.0f));
        // At most four lines, and a scale of 1.0 forbids squeezing the letters to fit.
        g.drawFittedText (notice, noticeBounds, juce::Justification::topLeft, 4, 1.0f);
    }
}

void WelcomePage::resized()
{
    Page::resized();

    const int w = getWidth();
    installButton.setBounds (w / 2 - 123, 555, 246, 51);

    // The row count and the presence of the OpenGL box fix every row position below, so both must
    // be settled before the page is laid out.
    const auto layout = WelcomeLayout::forRows (visibleObjects.size(), openGLCheckbox != nullptr);
    showPathLines = layout.showsPaths;
    const int rowWidth = w - 50;

    for (int i = 0; i < visibleObjects.size(); ++i)
    {
        const int y = layout.rowTop (i);

        if (visibleObjects[i].allowUserPath)
        {
            // At a page width of 600 the row is 550 wide: the box takes 25 to 525 and the button
            // 525 to 575. A row narrower than 50 gives all its width to the button.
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
    // Ends 5 pixels above the first row: with that row at 200 the height is 67, from 128 to 195. A
    // first row above 133 gives height 0, not a negative one.
    noticeBounds = { 55, 128, w - 110, juce::jmax (0, layout.rowTop (0) - 133) };
    licenseDisclaimer->setBounds (55, WelcomeLayout::licenceTop, w - 110, 40);

    if (! objectCheckboxes.isEmpty())
    {
        // The agreement box copies the last row's left edge and size, and sits 5 pixels below the
        // 40 pixel licence sentence.
        auto last = objectCheckboxes.getLast()->getBounds();
        agreeCheckbox.setBounds (last.getX(), WelcomeLayout::licenceTop + 40 + 5, last.getWidth(), last.getHeight());
    }
}

} // namespace Installer
