/*
 * Checks the views that keep window properties in a child of a larger ValueTree: how the position
 * text is parsed, what attaching a view adds, and who hears a change. Attaching finds or appends
 * the child and fills in defaults, so a default size has to be set before setTree. Several views
 * can share one child; a write through one reaches the callback of another, but not the writer's
 * own.
 */
#include <gtest/gtest.h>

#include "FrameworkTestAccess.h"
#include "framework/UiPersistentCallbacks.h"
#include "framework/UiRuntimeProperties.h"
#include "JucePrinters.h"

using namespace ZovAudio;
using namespace ZovAudio::Properties;

namespace
{
// Counts property changes only; added or removed children do not raise the count.
struct Recorder : juce::ValueTree::Listener
{
    int changes = 0;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++changes; }
};

// A view set up the way its owners set it up: attached, listening, registered.
template <typename View>
void attach (View& view, juce::ValueTree tree)
{
    // setTree comes first, because only then does getTree() give the child that is to be listened
    // to. JUCE keeps listeners with the one ValueTree object they were added to, so getTree() must
    // hand out the view's own object: on a copy the registration would be lost with it.
    view.setTree (tree, true);
    view.getTree().addListener (&view);
}
}

TEST (UiProperties, WindowPositionTextIsReadLikeJuceRectangles)
{
    struct Case
    {
        const char* text;
        juce::Rectangle<int> expected;
    };
    // Commas, semicolons and white space all separate, and leading space makes no token. Missing
    // numbers and words that are not numbers become 0 without shifting the others: "1 2 x 4" keeps
    // 4 as the height.
    const Case cases[] = {
        { "10,20;300 400", { 10, 20, 300, 400 } },
        { "abc", {} },
        { "", {} },
        { "  713 190 495 660", { 713, 190, 495, 660 } },
        { "5\t6\r7\n8", { 5, 6, 7, 8 } },
        { "1,,2 3", { 1, 0, 2, 3 } },   // two separators: an empty token, 0
        { "-30 -40 495 660", { -30, -40, 495, 660 } },
        { "1 2", { 1, 2, 0, 0 } },
        { "1 2 x 4", { 1, 2, 0, 4 } },
    };

    juce::ValueTree parent ("AppProperties");
    UiPersistentProperties view;
    view.setTree (parent, true);

    for (auto& c : cases)
    {
        // Written straight into the tree, past the view's setter, as text from a saved file would
        // arrive.
        view.getTree().setProperty (Ids::windowPosition, c.text, nullptr);
        EXPECT_EQ (view.getWindowPosition(), c.expected) << "text \"" << c.text << "\"";
    }

    // Defaults are written when a view is attached, not made up on reading: a property removed
    // later reads as an empty rectangle, as does a view without a tree.
    view.getTree().removeProperty (Ids::windowPosition, nullptr);
    EXPECT_EQ (view.getWindowPosition(), juce::Rectangle<int>());

    UiPersistentProperties detached;
    EXPECT_EQ (detached.getWindowPosition(), juce::Rectangle<int>());
}

TEST (UiProperties, AttachingAppendsOneChildWithDefaultsOrKeepsTheExistingOne)
{
    juce::ValueTree persisted ("AppProperties");
    persisted.setProperty ("NextPageToShow", 0, nullptr);

    UiPersistentProperties first;
    first.setTree (persisted, true);
    ASSERT_EQ (persisted.getNumChildren(), 1);
    auto child = persisted.getChild (0);
    EXPECT_TRUE (child.hasType (Ids::UiPersistentProperties));
    EXPECT_EQ (first.getTree(), child);

    // defaultSize 0 x 0: an empty rectangle in the middle of the primary display (none here: at 0, 0).
    auto* primary = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    auto centre = primary != nullptr ? primary->totalArea.getCentre() : juce::Point<int>();
    EXPECT_EQ (child[Ids::windowPosition].toString(),
               juce::String (centre.x) + " " + juce::String (centre.y) + " 0 0");
    // The types matter as well as the values: the position is kept as text, the zoom as a double.
    EXPECT_TRUE (child[Ids::windowPosition].isString());
    EXPECT_TRUE (child[Ids::Zoom].isDouble());
    EXPECT_EQ ((double) child[Ids::Zoom], 1.0);

    // A second view, and a view of the tree that already has the child: nothing new, nothing reset.
    child.setProperty (Ids::windowPosition, "1 2 300 400", nullptr);
    child.setProperty (Ids::Zoom, 1.5, nullptr);
    UiPersistentProperties second;
    // A default size unlike the first view's, so that a reset of the stored position by the second
    // attach would show.
    UiPersistentProperties::TestAccess::setDefaultSize (second, { 495, 660 });
    second.setTree (persisted, true);
    EXPECT_EQ (persisted.getNumChildren(), 1);
    EXPECT_EQ (second.getWindowPosition(), juce::Rectangle<int> (1, 2, 300, 400));
    EXPECT_EQ ((double) second.getTree()[Ids::Zoom], 1.5);

    juce::ValueTree runtime ("RuntimeProperties");
    UiRuntimeProperties runtimeView;
    runtimeView.setTree (runtime, true);
    ASSERT_EQ (runtime.getNumChildren(), 1);
    EXPECT_TRUE (runtime.getChild (0).hasType (Ids::UiRuntimeProperties));
    // The runtime view appends its child too, but gives it no defaults.
    EXPECT_EQ (runtime.getChild (0).getNumProperties(), 0);
}

// Both sizes are odd, so the halves show their rounding: 495 / 2 is 247 and 661 / 2 is 330. On a
// display of 1920 x 1080 at 0, 0 the rectangle starts at 960 - 247 = 713 and 540 - 330 = 210.
TEST (UiProperties, DefaultRectangleIsCentredWithTruncatingHalves)
{
    UiPersistentProperties view;
    UiPersistentProperties::TestAccess::setDefaultSize (view, { 495, 661 });
    // Even with an invalid parent tree, an attached view answers with its default rectangle.
    view.setTree ({}, true);

    auto* primary = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    auto area = primary != nullptr ? primary->totalArea : juce::Rectangle<int>();
    EXPECT_EQ (view.getWindowPosition(),
               juce::Rectangle<int> (area.getX() + area.getWidth() / 2 - 247,
                                     area.getY() + area.getHeight() / 2 - 330, 495, 661));
}

TEST (UiProperties, PositionCallbackHearsOthersOnItsOwnTreeOnly)
{
    juce::ValueTree persisted ("AppProperties");
    UiPersistentCallbacks window;
    attach (window, persisted);

    juce::Array<juce::Rectangle<int>> heard;
    window.onWindowPositionChanged = [&] (const juce::Rectangle<int>& r) { heard.add (r); };

    Recorder fileWriter;
    // Stands for any other listener of the same tree: it must hear the writes that the window
    // itself is spared.
    window.getTree().addListener (&fileWriter);

    // The window's own write reaches the tree's other listeners, not the window.
    window.setWindowPosition ({ 5, 6, 495, 660 });
    EXPECT_TRUE (heard.isEmpty());
    EXPECT_EQ (fileWriter.changes, 1);

    // The same text again tells nobody.
    window.setWindowPosition ({ 5, 6, 495, 660 });
    // A ValueTree tells its listeners nothing when a property is set to an equal value, so the
    // count stays at 1.
    EXPECT_EQ (fileWriter.changes, 1);

    // Another view of the same tree moves the window.
    UiPersistentProperties other;
    other.setTree (persisted);
    other.setWindowPosition ({ 40, 50, 495, 660 });
    ASSERT_EQ (heard.size(), 1);
    EXPECT_EQ (heard[0], juce::Rectangle<int> (40, 50, 495, 660));

    // A tree of the same type deeper down, and other properties, are someone else's business.
    juce::ValueTree deeper (Ids::UiPersistentProperties);
    // A listener also hears changes in the subtrees below its tree. The new child has the same
    // type and property name, so the callback has to compare the tree itself, not just its type.
    window.getTree().appendChild (deeper, nullptr);
    deeper.setProperty (Ids::windowPosition, "1 1 100 100", nullptr);
    window.getTree().setProperty (Ids::Zoom, 2.0, nullptr);
    EXPECT_EQ (heard.size(), 1);

    // Without a callback, changes are simply ignored.
    window.onWindowPositionChanged = nullptr;
    other.setWindowPosition ({ 1, 2, 3, 4 });

    // fileWriter is declared after window and so destroyed before it; the tree must let go of the
    // pointer first.
    window.getTree().removeListener (&fileWriter);
}
