#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ZovAudio
{

/** Look-and-feel of a window whose title bar is the top strip of its background image, so that
    title bar and content read as one surface. The bar shows no text, only a small close button
    at the right. */
class SeamlessTitlebarLAF : public juce::LookAndFeel_V4
{
public:
    using Icons = std::pair<juce::Drawable*, juce::Drawable*>;

    /** A title-bar button drawn from two icons: normal, and hovered. */
    class TitleButton : public juce::Button
    {
    public:
        TitleButton (int buttonType, Icons icons);

        void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

        // For tests only: what the button was made with (public data, read by its painting).
        Icons icons;      // not owned: the look-and-feel keeps them
        int buttonType;   // juce::DocumentWindow::TitleBarButtons
    };

    /** Button names by type: close, minimise, and anything else. */
    static const juce::StringArray titleButtonNames;

    void drawDocumentWindowTitleBar (juce::DocumentWindow& window, juce::Graphics& g, int width, int height,
                                     int titleSpaceX, int titleSpaceWidth, const juce::Image* icon,
                                     bool drawTitleTextOnLeft) override;

    juce::Button* createDocumentWindowButton (int buttonType) override;

    void positionDocumentWindowButtons (juce::DocumentWindow& window, int titleBarX, int titleBarY,
                                        int titleBarW, int titleBarH, juce::Button* minimiseButton,
                                        juce::Button* maximiseButton, juce::Button* closeButton,
                                        bool positionTitleBarButtonsOnLeft) override;

    juce::Image backgroundImage;
    int titleBarHeight = 30;
    // They must outlive every TitleButton made from them.
    std::pair<std::unique_ptr<juce::Drawable>, std::unique_ptr<juce::Drawable>> closeButtonIcons;

    /** How the tests reach where the close button goes: defined in tests/FrameworkTestAccess.h. */
    struct TestAccess;

private:
    /** Where the close button goes in a title-bar area: 18 x 18 near the right end, 5 pixels in
        from the top and the right, shrinking only when the bar is too small for it. */
    static juce::Rectangle<int> closeButtonBounds (int titleBarX, int titleBarY, int titleBarW, int titleBarH);
};

}   // namespace ZovAudio
