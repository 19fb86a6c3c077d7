#pragma once

#include "../controls/InstallButton.h"
#include "Page.h"
#include "../controls/ScrollingLog.h"

namespace Installer
{

/** Shown instead of installing when programs hold files the installation would replace (a DAW
    with the plug-in loaded): each file with its programs, then Retry (the check again, and the
    installation when nothing holds them any more), "Replace after restart" (the held files are
    renamed aside and go at the next restart) and Cancel (back to the welcome page, the choices
    kept; Esc does the same). Nothing has been written when this page shows. */
class FilesInUsePage final : public Page
{
public:
    explicit FilesInUsePage (const PageContext& context);

    void paint (juce::Graphics&) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override;

    juce::String getAnnouncement() const override;
    juce::Component* getFirstControl() override { return &retryButton; }
    juce::Button* getDefaultButton() override { return &retryButton; }

    // For tests only: the page's list and buttons.
    ScrollingLog& getFileList() { return fileList; }
    InstallButton& getRetryButton() { return retryButton; }
    InstallButton& getReplaceButton() { return replaceButton; }
    InstallButton& getCancelButton() { return cancelButton; }

private:
    void showFiles (const juce::StringArray& messages);
    /** Asks for the installation again, which checks the files first. */
    void tryAgain (bool replaceAfterRestart);
    void backToChoices();

    ScrollingLog fileList;
    InstallButton retryButton, replaceButton, cancelButton;
    juce::Rectangle<float> headingBounds;
};

}   // namespace Installer
