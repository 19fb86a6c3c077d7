#include "SeamlessTitlebarLAF.h"

namespace ZovAudio
{

const juce::StringArray SeamlessTitlebarLAF::titleButtonNames { "Close", "Minimize", "Maximize" };

namespace
{
    juce::String nameForButtonType (int buttonType)
    {
        if (buttonType == juce::DocumentWindow::closeButton)
            return SeamlessTitlebarLAF::titleButtonNames[0];
        if (buttonType == juce::DocumentWindow::minimiseButton)
            return SeamlessTitlebarLAF::titleButtonNames[1];
        return SeamlessTitlebarLAF::titleButtonNames[2];
    }
}

//==============================================================================
SeamlessTitlebarLAF::TitleButton::TitleButton (int type, Icons iconsToUse)
    : juce::Button (nameForButtonType (type)),
      icons (iconsToUse),
      buttonType (type)
{
    // Not in the Tab order, as the title bar of a Windows dialog is not: Esc and Alt+F4 close.
    setWantsKeyboardFocus (false);
}

void SeamlessTitlebarLAF::TitleButton::paintButton (juce::Graphics& g, bool highlighted, bool)
{
    // Pressing has no look of its own: the click closes the window at once anyway.
    auto* icon = highlighted ? icons.second : icons.first;

    if (icon != nullptr)
        icon->drawWithin (g, getLocalBounds().toFloat(), juce::RectanglePlacement::centred, 1.0f);
}

//==============================================================================
void SeamlessTitlebarLAF::drawDocumentWindowTitleBar (juce::DocumentWindow&, juce::Graphics& g, int width, int height,
                                                      int, int, const juce::Image*, bool)
{
    // No usable image: the window's black background shows through.
    if (! backgroundImage.isValid() || backgroundImage.getWidth() <= 2)
        return;

    if (g.getClipBounds().isEmpty())
        return;

    // Scaled to cover the bar with the tops aligned; the bar's clip keeps only the top strip.
    auto placement = juce::RectanglePlacement (juce::RectanglePlacement::fillDestination
                                               | juce::RectanglePlacement::yTop);
    auto transform = placement.getTransformToFit (backgroundImage.getBounds().toFloat(),
                                                  juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height));
    g.drawImageTransformed (backgroundImage, transform, false);
}

juce::Button* SeamlessTitlebarLAF::createDocumentWindowButton (int buttonType)
{
    auto* button = new TitleButton (buttonType, { closeButtonIcons.first.get(), closeButtonIcons.second.get() });

    // Minimise and maximise make no sense for a small fixed window: only the close button is offered.
    if (buttonType != juce::DocumentWindow::closeButton)
    {
        button->setEnabled (false);
        button->setVisible (false);
    }

    return button;
}

juce::Rectangle<int> SeamlessTitlebarLAF::closeButtonBounds (int titleBarX, int titleBarY, int titleBarW, int titleBarH)
{
    auto usableWidth = titleBarW - juce::jmin (titleBarW, 5);
    auto side = juce::jmin (usableWidth, 18);
    return { titleBarX + usableWidth - side, titleBarY + juce::jmin (titleBarH, 5), side, side };
}

void SeamlessTitlebarLAF::positionDocumentWindowButtons (juce::DocumentWindow&, int titleBarX, int titleBarY,
                                                         int titleBarW, int titleBarH, juce::Button*,
                                                         juce::Button*, juce::Button* closeButton, bool)
{
    // Always at the right, whatever the platform's habit, so the window looks the same everywhere.
    if (closeButton != nullptr)
        closeButton->setBounds (closeButtonBounds (titleBarX, titleBarY, titleBarW, titleBarH));
}

}   // namespace ZovAudio
