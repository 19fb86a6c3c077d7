#include "FilesInUsePage.h"
#include "../Colours.h"
#include "../Typefaces.h"

namespace Installer
{

namespace
{
    const juce::String heading ("Files in use");
}

FilesInUsePage::FilesInUsePage (const PageContext& pageContext)
    : Page (pageContext, AppProperties::FilesInUse)
{
    fileList.setTitle ("Files in use");
    addAndMakeVisible (fileList);
    showFiles (runtimeProperties.getFilesInUse());

    // A Retry that finds the same files again says so anew.
    runtimeProperties.onFilesInUseChanged = [this] (const juce::StringArray& messages) {
        showFiles (messages);
        announce();
    };

    for (auto* button : { &cancelButton, &replaceButton, &retryButton })
        addAndMakeVisible (button);

    cancelButton.setCaption ("Cancel");
    cancelButton.makeSecondary();
    cancelButton.onClick = [this] { backToChoices(); };

    replaceButton.setCaption ("Replace after restart");
    replaceButton.makeSecondary();
    replaceButton.setDescription ("Installs now: the files in use are replaced, and their old copies are removed when the computer restarts.");
    replaceButton.onClick = [this] { tryAgain (true); };

    // Retry without rights asks for them, as INSTALL does: the shield says so.
    retryButton.setCaption ("Retry");
    retryButton.onClick = [this] { tryAgain (false); };

    if (runtimeProperties.getAdminPermissions())
        retryButton.removeShieldIcon();

    setTitle (heading);
}

void FilesInUsePage::showFiles (const juce::StringArray& messages)
{
    fileList.clear();

    for (auto& message : messages)
        fileList.addLine (message);

    fileList.scrollToNewest();
}

juce::String FilesInUsePage::getAnnouncement() const
{
    return heading + ". " + fileList.getLines().joinIntoString (" ");
}

void FilesInUsePage::tryAgain (bool replaceAfterRestart)
{
    // Without rights, the check runs again before the system asks for them; with them, the
    // installation checks again before it writes anything.
    appProperties.setReplaceInUse (replaceAfterRestart);
    askForPage (AppProperties::Install);
}

void FilesInUsePage::backToChoices()
{
    appProperties.setReplaceInUse (false);
    runtimeProperties.setKeepChoices (true);
    askForPage (AppProperties::Welcome);
}

bool FilesInUsePage::keyPressed (const juce::KeyPress& key)
{
    // Esc is Cancel here: nothing is lost, the choices wait on the welcome page.
    if (key.isKeyCode (juce::KeyPress::escapeKey))
    {
        backToChoices();
        return true;
    }

    return Page::keyPressed (key);
}

void FilesInUsePage::resized()
{
    Page::resized();

    const int w = getWidth();
    const int c = w / 2;
    headingBounds = juce::Rectangle<float> ((float) (w - 110), 21.0f).withCentre ({ (float) c, 175.0f });
    fileList.setBounds (55, 205, w - 110, 270);
    cancelButton.setBounds (55, 490, 140, 44);
    replaceButton.setBounds (205, 490, w - 55 - 205, 44);
    retryButton.setBounds (c - 123, 555, 246, 51);
}

void FilesInUsePage::paint (juce::Graphics& g)
{
    Page::paint (g);

    g.setColour (Colours::headerText);
    g.setFont (getBoldFont().withHeight (headingBounds.getHeight()));
    g.drawText (heading, headingBounds, juce::Justification::centred, true);
}

}   // namespace Installer
