#include <gtest/gtest.h>

#include "FrameworkTestAccess.h"
#include "framework/WaitingOverlayArtwork.h"
#include "JucePrinters.h"

using ZovAudio::WaitingOverlay;

namespace
{
constexpr float twoPi = 6.2831855f;

void pump (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }
}

TEST (WaitingOverlay, OuterRingTurnsBackFromAFullTurnOthersForwardFromZero)
{
    WaitingOverlay overlay;

    WaitingOverlay::TestAccess::advance (overlay);
    // The angle starts at 0, so 0 - 0.075 falls below zero and becomes a full turn, with the 0.075
    // dropped; the second step then gives twoPi - 0.075.
    EXPECT_FLOAT_EQ (overlay.getAngle (0), twoPi) << "the first step below 0 wraps to a full turn";
    EXPECT_FLOAT_EQ (overlay.getAngle (1), 0.055f);
    EXPECT_FLOAT_EQ (overlay.getAngle (2), 0.03f);

    WaitingOverlay::TestAccess::advance (overlay);
    EXPECT_FLOAT_EQ (overlay.getAngle (0), twoPi - 0.075f);
    EXPECT_FLOAT_EQ (overlay.getAngle (1), 0.11f);
    EXPECT_FLOAT_EQ (overlay.getAngle (2), 0.06f);
}

TEST (WaitingOverlay, ForwardRingsWrapToZeroDroppingTheRestOfTheStep)
{
    WaitingOverlay overlay;
    // The outer ring's entry starts at a full turn, so the first step's jump from 0 to twoPi is
    // not counted as a wrap.
    float previous[3] = { twoPi, 0.0f, 0.0f };
    int wraps[3] = {};

    for (int tick = 0; tick < 400; ++tick)
    {
        WaitingOverlay::TestAccess::advance (overlay);

        for (int k = 0; k < 3; ++k)
        {
            const float angle = overlay.getAngle (k);
            ASSERT_GE (angle, 0.0f);
            ASSERT_LE (angle, twoPi);

            if (k == 0 && angle > previous[0])
            {
                EXPECT_FLOAT_EQ (angle, twoPi) << "the outer ring wraps to exactly a full turn";
                ++wraps[0];
            }
            else if (k > 0 && angle < previous[k])
            {
                EXPECT_FLOAT_EQ (angle, 0.0f) << "ring " << k << " wraps to exactly 0";
                ++wraps[k];
            }

            previous[k] = angle;
        }
    }

    // 400 steps: the outer ring wraps every 84 steps after its first, the others every 115 and 210.
    EXPECT_EQ (wraps[0], 4);
    // 6.2832 / 0.055 is about 114.2, so step 115 passes a full turn and restarts at 0: wraps at
    // steps 115, 230 and 345. At 0.03 a step the third ring wraps at 210, and next only at 420.
    EXPECT_EQ (wraps[1], 3);
    EXPECT_EQ (wraps[2], 1);
}

TEST (WaitingOverlay, ArtworkSquareIsCentredAndAtMost110)
{
    // The side is the shorter edge less 20, capped at 110: 91 gives 71, 300 gives 280 and so 110,
    // and 20 leaves nothing to draw in.
    EXPECT_EQ (WaitingOverlay::TestAccess::artworkSquare (91, 91), juce::Rectangle<float> (10.0f, 10.0f, 71.0f, 71.0f));
    EXPECT_EQ (WaitingOverlay::TestAccess::artworkSquare (400, 300), juce::Rectangle<float> (145.0f, 95.0f, 110.0f, 110.0f));
    EXPECT_LE (WaitingOverlay::TestAccess::artworkSquare (20, 300).getWidth(), 0.0f);
}

TEST (WaitingOverlay, AllFourDrawingsShareTheirBounds)
{
    using namespace ZovAudio::WaitingOverlayArtwork;
    juce::Rectangle<float> first;

    for (auto* svg : { centreGlyph, outerRing, middleRing, innerRing })
    {
        auto drawable = juce::Drawable::createFromImageData (svg, std::strlen (svg));
        ASSERT_NE (drawable, nullptr) << svg;
        const auto bounds = drawable->getDrawableBounds();

        if (first.isEmpty())
            first = bounds;

        // Compared exactly, so a drawing whose bounds differ even slightly from the first one's
        // fails here.
        EXPECT_EQ (bounds, first) << svg;
    }

    EXPECT_NEAR (first.getWidth(), 121.5f, 0.1f);
    EXPECT_NEAR (first.getCentreX(), 60.76f, 0.05f);
}

TEST (WaitingOverlay, ShowStartsTheAnimationFromAnyThreadAndDimsOnlyWhenAsked)
{
    WaitingOverlay overlay;
    overlay.setSize (91, 91);
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_FALSE (overlay.isAnimating());

    std::thread other ([&] { overlay.show ("busy", false); });
    other.join();
    pump (200);

    EXPECT_TRUE (overlay.isVisible());
    EXPECT_TRUE (overlay.isAnimating());
    EXPECT_FALSE (overlay.isDimming());
    EXPECT_EQ (overlay.getMessage(), "busy");
    EXPECT_GT (overlay.getAngle (1), 0.0f) << "the timer turned the rings";

    auto cornerAfterPaint = [&overlay] {
        juce::Image image (juce::Image::ARGB, 91, 91, true);
        juce::Graphics g (image);
        overlay.paint (g);
        return image.getPixelAt (1, 1);
    };

    EXPECT_EQ (cornerAfterPaint().getAlpha(), 0) << "without dimming nothing is filled behind the rings";

    const float angleBefore = overlay.getAngle (1);
    overlay.show ("again", true);
    EXPECT_TRUE (overlay.isDimming());
    EXPECT_EQ (overlay.getMessage(), "again");
    EXPECT_GE (overlay.getAngle (1), angleBefore) << "showing again keeps the angles";
    EXPECT_GT (cornerAfterPaint().getAlpha(), 150) << "dimming covers the corner";
}

TEST (WaitingOverlay, AShowPostedForAnOverlayThatIsGoneIsDropped)
{
    auto overlay = std::make_unique<WaitingOverlay>();
    std::thread other ([&] { overlay->show ("late", true); });
    other.join();
    // Destroyed before the loop has run, so the call posted by the other thread is still waiting
    // at this point.
    overlay.reset();
    pump (100);   // the posted call runs and must find nothing to touch
    SUCCEED();
}
