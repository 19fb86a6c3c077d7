#include <gtest/gtest.h>

#include "FrameworkTestAccess.h"
#include "BinaryData.h"
#include "JucePrinters.h"

using namespace ZovAudio;

namespace
{
std::unique_ptr<juce::Drawable> square (juce::Colour colour, float width = 17.78f, float height = 17.78f)
{
    auto d = std::make_unique<juce::DrawableRectangle>();
    d->setRectangle (juce::Parallelogram<float> ({ 0.0f, 0.0f, width, height }));
    d->setFill (colour);
    return d;
}

juce::Image blank (int w, int h)
{
    return juce::Image (juce::Image::ARGB, w, h, true);
}

// A window laid out as the installer's: no native frame, not resizable, a 30-pixel bar.
struct SeamlessWindow
{
    explicit SeamlessWindow (SeamlessTitlebarLAF& laf)
    {
        window.setResizable (false, false);
        window.setUsingNativeTitleBar (false);
        window.setTitleBarHeight (30);
        window.setLookAndFeel (&laf);
        window.setSize (495, 660);
    }
    ~SeamlessWindow() { window.setLookAndFeel (nullptr); }

    juce::DocumentWindow window { "Quorvex Light Installer", juce::Colours::black,
                                  juce::DocumentWindow::allButtons, false };
};
}

TEST (SeamlessTitlebar, CloseButtonSitsAtTheRightAndShrinksOnlyWhenItMust)
{
    struct Case
    {
        juce::Rectangle<int> titleBar;
        juce::Rectangle<int> expected;
    };
    const Case cases[] = {
        { { 1, 1, 493, 30 }, { 471, 6, 18, 18 } },   // the installer's window
        { { 0, 0, 23, 30 }, { 0, 5, 18, 18 } },      // just wide enough
        { { 0, 0, 20, 30 }, { 0, 5, 15, 15 } },
        { { 4, 4, 3, 2 }, { 4, 6, 0, 0 } },         // no room at all
        { { 10, 4, 100, 3 }, { 87, 7, 18, 18 } },   // a low bar: 3 pixels down, not 5
    };

    for (auto& c : cases)
        EXPECT_EQ (SeamlessTitlebarLAF::TestAccess::closeButtonBounds (c.titleBar.getX(), c.titleBar.getY(),
                                                                       c.titleBar.getWidth(), c.titleBar.getHeight()),
                   c.expected)
            << c.titleBar.toString();
}

TEST (SeamlessTitlebar, WindowShowsOnlyTheCloseButton18PixelsAtTheRight)
{
    SeamlessTitlebarLAF laf;
    // Set before the window is built, because its buttons take plain pointers to these drawables
    // when they are made. Replacing the icons later would leave existing buttons pointing at
    // deleted ones.
    laf.closeButtonIcons = { square (juce::Colours::red), square (juce::Colours::green) };

    // The side asked for must make no difference: both rounds expect the same bounds at the right.
    for (auto onLeft : { false, true })
    {
        SeamlessWindow w (laf);
        w.window.setTitleBarButtonsRequired (juce::DocumentWindow::allButtons, onLeft);

        // Fetched after setTitleBarButtonsRequired, since that call makes the buttons anew and an
        // earlier pointer would be stale.
        auto* close = w.window.getCloseButton();
        ASSERT_NE (close, nullptr);
        // The 495-pixel window has a border of 1, which leaves a bar of 1, 1, 493 x 30, the first
        // row of the bounds table above.
        EXPECT_EQ (close->getBounds(), juce::Rectangle<int> (471, 6, 18, 18)) << "on left: " << onLeft;
        EXPECT_EQ (close->getName(), "Close");
        ASSERT_NE (dynamic_cast<SeamlessTitlebarLAF::TitleButton*> (close), nullptr);

        // The window enables its buttons while active; the others still have no size to click.
        for (auto* other : { w.window.getMinimiseButton(), w.window.getMaximiseButton() })
        {
            ASSERT_NE (other, nullptr);
            EXPECT_TRUE (other->getBounds().isEmpty()) << other->getName();
        }

        EXPECT_EQ (w.window.getMinimiseButton()->getName(), "Minimize");
        EXPECT_EQ (w.window.getMaximiseButton()->getName(), "Maximize");
    }
}

TEST (SeamlessTitlebar, OnlyTheCloseButtonIsMadeUsable)
{
    SeamlessTitlebarLAF laf;
    laf.closeButtonIcons = { square (juce::Colours::red), square (juce::Colours::green) };

    struct Case
    {
        int type;
        const char* name;
        bool usable;
    };
    const Case cases[] = {
        { juce::DocumentWindow::closeButton, "Close", true },
        { juce::DocumentWindow::minimiseButton, "Minimize", false },
        { juce::DocumentWindow::maximiseButton, "Maximize", false },
        { 3, "Maximize", false },
    };

    for (auto& c : cases)
    {
        std::unique_ptr<juce::Button> button (laf.createDocumentWindowButton (c.type));
        auto* title = dynamic_cast<SeamlessTitlebarLAF::TitleButton*> (button.get());
        ASSERT_NE (title, nullptr);
        EXPECT_EQ (title->getName(), c.name);
        EXPECT_EQ (title->buttonType, c.type);
        EXPECT_EQ (title->isEnabled(), c.usable) << c.name;
        if (! c.usable)
            EXPECT_FALSE (title->isVisible()) << c.name;
        EXPECT_EQ (title->icons.first, laf.closeButtonIcons.first.get());
        EXPECT_EQ (title->icons.second, laf.closeButtonIcons.second.get());
    }
}

TEST (SeamlessTitlebar, TitleButtonDrawsTheNormalOrHoverIconOrNothing)
{
    auto normal = square (juce::Colours::red, 10.0f, 5.0f);
    auto hover = square (juce::Colours::green, 10.0f, 5.0f);

    struct Case
    {
        juce::Drawable* normal;
        juce::Drawable* hover;
        bool highlighted;
        bool down;
        juce::Colour centre;
    };
    const Case cases[] = {
        { normal.get(), hover.get(), false, false, juce::Colours::red },
        { normal.get(), hover.get(), true, false, juce::Colours::green },
        { normal.get(), hover.get(), true, true, juce::Colours::green },   // pressing looks like hovering
        { normal.get(), nullptr, true, false, juce::Colours::transparentBlack },
        { nullptr, hover.get(), false, false, juce::Colours::transparentBlack },
    };

    for (auto& c : cases)
    {
        SeamlessTitlebarLAF::TitleButton button (juce::DocumentWindow::closeButton, { c.normal, c.hover });
        button.setBounds (0, 0, 18, 18);
        auto image = blank (18, 18);
        {
            juce::Graphics g (image);
            button.paintButton (g, c.highlighted, c.down);
        }

        // Scaled to fit, kept in proportion, centred: 18 x 9 from y 4.5.
        EXPECT_EQ (image.getPixelAt (9, 9), c.centre);
        EXPECT_EQ (image.getPixelAt (0, 6), c.centre);
        EXPECT_EQ (image.getPixelAt (9, 2), juce::Colours::transparentBlack);
        EXPECT_EQ (image.getPixelAt (9, 15), juce::Colours::transparentBlack);
    }
}

TEST (SeamlessTitlebar, TitleBarIsTheTopStripOfTheBackgroundImage)
{
    // Left half red and right half green over the top 40 rows, blue below.
    auto background = juce::Image (juce::Image::RGB, 496, 660, true);
    {
        juce::Graphics g (background);
        g.fillAll (juce::Colours::blue);
        g.setColour (juce::Colours::red);
        g.fillRect (0, 0, 248, 40);
        g.setColour (juce::Colours::lime);
        g.fillRect (248, 0, 248, 40);
    }

    SeamlessTitlebarLAF laf;
    laf.backgroundImage = background;
    SeamlessWindow w (laf);

    auto bar = blank (493, 30);
    {
        juce::Graphics g (bar);
        // The bar is filled at a scale of 493 / 496, so the colour boundary at 248 lands near
        // 246.5. The points checked stay a few pixels clear of it, at 240 and 252, where blending
        // cannot reach.
        laf.drawDocumentWindowTitleBar (w.window, g, 493, 30, 6, 400, nullptr, true);
    }

    for (auto p : { juce::Point<int> (0, 0), juce::Point<int> (100, 15), juce::Point<int> (240, 29) })
        EXPECT_EQ (bar.getPixelAt (p.x, p.y), juce::Colours::red) << p.toString();

    for (auto p : { juce::Point<int> (252, 0), juce::Point<int> (400, 15), juce::Point<int> (490, 28) })
        EXPECT_EQ (bar.getPixelAt (p.x, p.y), juce::Colours::lime) << p.toString();

    // A bar narrower in proportion than the image: the image covers it, centred horizontally.
    auto tall = blank (100, 660);
    {
        juce::Graphics g (tall);
        laf.drawDocumentWindowTitleBar (w.window, g, 100, 660, 0, 100, nullptr, false);
    }
    // Here the height decides: 660 / 660 gives a scale of 1, and (496 - 100) / 2 = 198 columns are
    // cut off at each side. Column 40 therefore shows image column 238, which is red, and column
    // 60 shows 258, which is green.
    EXPECT_EQ (tall.getPixelAt (40, 10), juce::Colours::red);
    EXPECT_EQ (tall.getPixelAt (60, 10), juce::Colours::lime);
    EXPECT_EQ (tall.getPixelAt (50, 600), juce::Colours::blue);

    // No image, or one only 2 pixels wide: nothing is drawn, the window's black shows.
    for (auto image : { juce::Image(), juce::Image (juce::Image::RGB, 2, 660, true) })
    {
        // The narrow image is made red so that drawing it would be noticed; an invalid image has
        // no pixels to clear.
        if (image.isValid())
            image.clear (image.getBounds(), juce::Colours::red);

        laf.backgroundImage = image;
        auto untouched = blank (493, 30);
        {
            juce::Graphics g (untouched);
            laf.drawDocumentWindowTitleBar (w.window, g, 493, 30, 6, 400, nullptr, true);
        }
        EXPECT_EQ (untouched.getPixelAt (100, 15), juce::Colours::transparentBlack);
    }
}

TEST (SeamlessTitlebar, InstallerArtworkMakesOneSurfaceWithTheCloseIconAtTheRight)
{
    SeamlessTitlebarLAF laf;
    laf.backgroundImage = juce::ImageCache::getFromMemory (BinaryData::BackgroundGradient_png,
                                                           BinaryData::BackgroundGradient_pngSize);
    ASSERT_EQ (laf.backgroundImage.getBounds(), juce::Rectangle<int> (0, 0, 495, 660));
    laf.closeButtonIcons = { juce::Drawable::createFromImageData (BinaryData::Close_Normal_svg, (size_t) BinaryData::Close_Normal_svgSize),
                             juce::Drawable::createFromImageData (BinaryData::Close_Hover_svg, (size_t) BinaryData::Close_Hover_svgSize) };
    ASSERT_NE (laf.closeButtonIcons.first, nullptr);
    ASSERT_NE (laf.closeButtonIcons.second, nullptr);

    SeamlessWindow w (laf);
    auto shot = w.window.createComponentSnapshot (w.window.getLocalBounds());

    // The bar away from the button is the image's top strip, no title text anywhere in it.
    for (int x = 2; x < 460; x += 7)
        for (int y = 2; y < 30; y += 3)
        {
            auto expected = laf.backgroundImage.getPixelAt (juce::jmin (494, (x - 1) * 495 / 493), (y - 1) * 495 / 493);
            auto actual = shot.getPixelAt (x, y);
            ASSERT_NEAR (actual.getBrightness(), expected.getBrightness(), 0.03f) << x << "," << y;
        }

    // Inside the close button the light grey icon shows over the dark bar.
    float brightest = 0.0f;
    for (int x = 471; x < 489; ++x)
        for (int y = 6; y < 24; ++y)
            brightest = juce::jmax (brightest, shot.getPixelAt (x, y).getBrightness());

    EXPECT_GT (brightest, laf.backgroundImage.getPixelAt (480, 15).getBrightness() + 0.2f);
}
