#pragma once

#include "PressableControl.h"

namespace Installer
{

/** "Open folder" under an installed object: a link that opens the folder in the system's file
    manager, the object selected there. A click opens it (released over the link, as a button
    takes one), and so do Return, Space and a screen reader's press. The mouse shows a pointing
    hand and the folder's whole path; a screen reader knows it as a link with the folder as its
    description. */
class FolderLink final : public PressableControl<juce::Component>,
                         public juce::SettableTooltipClient
{
public:
    FolderLink (const juce::String& objectName, const juce::String& folder, std::function<void()> onOpen);

    static constexpr const char* caption = "Open folder";

    /** The width the caption takes, with room for the focus ring. */
    static int preferredWidth();

    /** Called when the keyboard brings the focus here, so a scrolling list can show it. */
    std::function<void()> onFocus;

    void paint (juce::Graphics&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void focusGained (FocusChangeType) override;
    void focusLost (FocusChangeType) override { repaint(); }

private:
    void press() override;

    std::function<void()> onOpen;
};

}   // namespace Installer
