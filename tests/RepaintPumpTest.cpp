// The repaint pump that stands in for the vertical-blank signal under Wine, and the hook through
// which it hears about repaint requests. No screen needed: the pump watches components directly.
#include <gtest/gtest.h>

#include "framework/RepaintRequestHook.h"
#include "FrameworkTestAccess.h"

using namespace ZovAudio;

namespace
{
void pumpMessages (int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

bool waitFor (std::function<bool()> condition, int timeoutMs = 5000)
{
    for (auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
         juce::Time::getMillisecondCounter() < end; pumpMessages (5))
        if (condition())
            return true;

    return condition();
}

struct Filled : juce::Component
{
    explicit Filled (juce::Colour c) : colour (c) {}
    void paint (juce::Graphics& g) override { g.fillAll (colour); }
    juce::Colour colour;
};

// A window-like component with a child, watched by an active pump that has settled.
struct RepaintPumpWatching : testing::Test
{
    void SetUp() override
    {
        window.setBounds (0, 0, 100, 100);
        child.setBounds (10, 10, 30, 30);
        window.addAndMakeVisible (child);
        window.setVisible (true);
        WineRepaintPump::TestAccess::watch (pump, window);
        settle();
    }

    void settle()
    {
        ASSERT_TRUE (waitFor ([this] { return ! pump.isPumpDue(); }));
        pumps = pump.getNumPumps();
    }

    Filled window { juce::Colours::black }, child { juce::Colours::red };
    WineRepaintPump pump { true };
    int pumps = 0;
};

TEST_F (RepaintPumpWatching, EachBurstOfRepaintRequestsGetsOnePumpAndThenThePumpIdles)
{
    struct Case
    {
        const char* what;
        std::function<void()> request;
    };
    const Case cases[] = {
        { "the window itself", [this] { window.repaint(); } },
        { "part of the window", [this] { window.repaint (5, 5, 10, 10); } },
        { "a child", [this] { child.repaint(); } },
        { "a child hidden and shown", [this] { child.setVisible (false); child.setVisible (true); } },
        { "many requests in a frame", [this] { for (int i = 0; i < 50; ++i) child.repaint (i % 30, 0, 1, 1); } },
    };

    for (auto& c : cases)
    {
        c.request();
        EXPECT_TRUE (pump.isPumpDue()) << c.what;
        ASSERT_TRUE (waitFor ([this] { return ! pump.isPumpDue(); })) << c.what;
        EXPECT_EQ (pump.getNumPumps(), pumps + 1) << c.what;

        pumpMessages (150);   // nothing asked: nothing runs
        EXPECT_FALSE (pump.isPumpDue()) << c.what;
        EXPECT_EQ (pump.getNumPumps(), pumps + 1) << c.what;
        pumps = pump.getNumPumps();
    }
}

TEST_F (RepaintPumpWatching, AnAnimationGetsAPumpPerFrameAndNoneAfterItStops)
{
    // A 33 ms animation for a third of a second, as the busy rings turn.
    for (int frame = 0; frame < 10; ++frame)
    {
        child.repaint();
        pumpMessages (33);
    }

    ASSERT_TRUE (waitFor ([this] { return ! pump.isPumpDue(); }));
    // Ten requests may cause at most ten pumps. The lower bound of eight leaves room for two of
    // them to share a pump with a neighbour when the timing slips.
    EXPECT_GE (pump.getNumPumps() - pumps, 8);
    EXPECT_LE (pump.getNumPumps() - pumps, 10);

    pumps = pump.getNumPumps();
    pumpMessages (200);
    EXPECT_EQ (pump.getNumPumps(), pumps);
}

TEST_F (RepaintPumpWatching, AWindowThatDropsItsHookOrGoesAwayMakesThePumpLookAgain)
{
    // The component owns its cached image, so setting null deletes the hook, and that alone makes
    // the pump due.
    window.setCachedComponentImage (nullptr);   // as an OpenGL context taking its place would
    EXPECT_TRUE (pump.isPumpDue());
    settle();

    child.repaint();   // no hook any more: the window is not watched
    EXPECT_FALSE (pump.isPumpDue());

    {
        // Lives only in this inner block and is destroyed at its closing brace, while the pump is
        // still there. settle() has cleared everything before that, so a due pump afterwards can
        // only come from the destruction.
        Filled another { juce::Colours::blue };
        another.setVisible (true);
        WineRepaintPump::TestAccess::watch (pump, another);
        settle();
    }

    EXPECT_TRUE (pump.isPumpDue());
}

TEST_F (RepaintPumpWatching, ComponentsWithACachedImageOfTheirOwnAreLeftAlone)
{
    Filled buffered { juce::Colours::green };
    buffered.setBounds (0, 0, 10, 10);
    buffered.setVisible (true);
    // Makes JUCE install its own cached image. A component has room for just one, so hooking this
    // one would throw its buffer away; the pointer comparison below shows that it stays.
    buffered.setBufferedToImage (true);
    auto* own = buffered.getCachedComponentImage();

    WineRepaintPump::TestAccess::watch (pump, buffered);
    EXPECT_EQ (buffered.getCachedComponentImage(), own);
    buffered.repaint();
    EXPECT_FALSE (pump.isPumpDue());
}

TEST (RepaintPump, AnInactivePumpHooksNothingAndNeverRuns)
{
    EXPECT_FALSE (WineRepaintPump::isRunningUnderWine());   // the Linux twin

    Filled window { juce::Colours::black };
    window.setBounds (0, 0, 10, 10);
    window.setVisible (true);

    // A pump left to decide for itself must come out as inactive here as one told false. Each is
    // deleted at the end of its pass, before the next one looks at the same window.
    for (auto* pump : { new WineRepaintPump(), new WineRepaintPump (false) })
    {
        std::unique_ptr<WineRepaintPump> owned (pump);
        WineRepaintPump::TestAccess::watch (*pump, window);
        EXPECT_EQ (window.getCachedComponentImage(), nullptr);
        window.repaint();
        pumpMessages (60);
        EXPECT_FALSE (pump->isPumpDue());
        EXPECT_EQ (pump->getNumPumps(), 0);
    }
}

TEST (RepaintRequestHook, DrawsTheComponentExactlyAsWithoutIt)
{
    struct Case
    {
        const char* what;
        float alpha;
        bool opaque;
    };
    const Case cases[] = {
        { "opaque", 1.0f, true },
        { "half transparent", 0.5f, false },
    };

    for (auto& c : cases)
    {
        Filled parent { juce::Colours::white }, hooked { juce::Colours::red.withAlpha (0.8f) }, inner { juce::Colours::blue };
        parent.setBounds (0, 0, 40, 40);
        hooked.setBounds (5, 5, 30, 30);
        inner.setBounds (10, 10, 10, 10);
        hooked.addAndMakeVisible (inner);
        hooked.setAlpha (c.alpha);
        hooked.setOpaque (c.opaque);
        parent.addAndMakeVisible (hooked);
        parent.setVisible (true);

        auto without = parent.createComponentSnapshot (parent.getLocalBounds(), true, 1.0f);

        int requests = 0, gone = 0;
        hooked.setCachedComponentImage (new RepaintRequestHook (
            hooked, [&] { ++requests; }, [&] { ++gone; }));
        auto with = parent.createComponentSnapshot (parent.getLocalBounds(), true, 1.0f);

        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ (with.getPixelAt (x, y), without.getPixelAt (x, y)) << c.what << " at " << x << "," << y;

        EXPECT_GE (requests, 1) << c.what;   // setting the hook repaints
        inner.repaint();
        EXPECT_GE (requests, 2) << c.what;
        hooked.setCachedComponentImage (nullptr);
        EXPECT_EQ (gone, 1) << c.what;
    }
}

}   // namespace
