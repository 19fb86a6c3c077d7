#include <gtest/gtest.h>

#include "model/AppProperties.h"
#include "model/RuntimeProperties.h"

using namespace ZovAudio;

namespace
{
// Counts the property changes a listener sees.
struct Recorder : juce::ValueTree::Listener
{
    juce::Array<juce::Identifier> changes;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& p) override { changes.add (p); }
};

int countChildren (const juce::ValueTree& t, const juce::Identifier& type)
{
    int n = 0;
    for (auto c : t)
        n += c.hasType (type) ? 1 : 0;
    return n;
}
}

TEST (PropertyTrees, FreshTreesHoldTheirDefaults)
{
    RuntimeProperties runtime;
    // An invalid tree together with true makes a new tree that stands on its own, without a
    // parent.
    runtime.setTree ({}, true);
    ASSERT_TRUE (runtime.getTree().hasType (Ids::RuntimeProperties));
    EXPECT_FALSE (runtime.getTree().getParent().isValid());
    EXPECT_TRUE (runtime.getBool (Ids::ChangePage));
    EXPECT_FALSE (runtime.getAdminPermissions());
    EXPECT_FALSE (runtime.getBool (Ids::RunningHeadless));
    EXPECT_EQ (runtime.getString (Ids::InstallationErrors), "");
    // getString gives "" for a missing property too, so hasProperty is what tells them apart:
    // InstallationErrors starts out present and empty, LastLogMessage isn't there at all.
    EXPECT_TRUE (runtime.getTree().hasProperty (Ids::InstallationErrors));
    EXPECT_EQ (runtime.getLastLogMessage(), "");
    EXPECT_FALSE (runtime.getTree().hasProperty (Ids::LastLogMessage));

    AppProperties app;
    app.setTree ({}, true);
    EXPECT_TRUE (app.getTree().hasType (Ids::AppProperties));
    EXPECT_EQ (app.getNextPage(), AppProperties::Welcome);
    EXPECT_TRUE (app.getTree().hasProperty (Ids::NextPageToShow));
}

TEST (PropertyTrees, SetTreeAttachesCreatesOrLeavesAlone)
{
    // The tree itself.
    juce::ValueTree own (Ids::AppProperties);
    AppProperties a;
    a.setTree (own);
    // Equality of ValueTrees means the same shared data, not equal content, so this proves that no
    // copy was made.
    EXPECT_EQ (a.getTree(), own);

    // A direct child of the wanted type is used, not duplicated.
    juce::ValueTree parent ("Parent");
    juce::ValueTree child (Ids::RuntimeProperties);
    parent.appendChild (child, nullptr);
    RuntimeProperties r;
    r.setTree (parent, true);
    EXPECT_EQ (r.getTree(), child);
    EXPECT_EQ (countChildren (parent, Ids::RuntimeProperties), 1);

    // A grandchild is not found: a new child is appended with its defaults, in one notification.
    juce::ValueTree top ("Top"), middle ("Middle"), grandchild (Ids::AppProperties);
    middle.appendChild (grandchild, nullptr);
    top.appendChild (middle, nullptr);
    struct ChildCounter : juce::ValueTree::Listener
    {
        int added = 0, propertyChanges = 0;
        void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { ++added; }
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++propertyChanges; }
    } counter;
    // Added after the tree was put together, so the counts come from setTree alone.
    top.addListener (&counter);
    AppProperties b;
    b.setTree (top, true);
    EXPECT_NE (b.getTree(), grandchild);
    EXPECT_EQ (b.getTree().getParent(), top);
    EXPECT_EQ (top.indexOf (b.getTree()), top.getNumChildren() - 1);
    EXPECT_EQ (counter.added, 1);
    // Property changes also reach listeners on parent trees, so a zero here shows that the
    // defaults were set before the new child was appended.
    EXPECT_EQ (counter.propertyChanges, 0);
    EXPECT_EQ (b.getNextPage(), AppProperties::Welcome);

    // Without creating: a tree of another type without such a child, or an invalid tree, changes nothing.
    AppProperties c;
    c.setTree (own);
    c.setTree (juce::ValueTree ("Other"));
    EXPECT_EQ (c.getTree(), own);
    c.setTree ({});
    EXPECT_EQ (c.getTree(), own);

    AppProperties d;
    // This view had no tree before, so after the failed attempt it still has none.
    d.setTree (juce::ValueTree ("Other"));
    EXPECT_FALSE (d.getTree().isValid());
}

TEST (PropertyTrees, WritesNotifyOtherViewsButNotTheWriter)
{
    RuntimeProperties writer, reader;
    writer.setTree ({}, true);
    reader.setTree (writer.getTree());
    writer.getTree().addListener (&writer);
    reader.getTree().addListener (&reader);

    int writerLogs = 0, readerLogs = 0, readerPages = 0, readerAdmin = 0;
    juce::StringArray seen;
    writer.onLastLogMessage = [&] (const juce::String&) { ++writerLogs; };
    reader.onLastLogMessage = [&] (const juce::String& m) { ++readerLogs; seen.add (m); };
    reader.onChangePage = [&] { ++readerPages; };
    reader.onAdminPermissionsChanged = [&] (bool) { ++readerAdmin; };

    writer.setString (Ids::LastLogMessage, "Installing");
    writer.setString (Ids::LastLogMessage, "Installing");   // unchanged: nobody hears it
    EXPECT_EQ (readerLogs, 1);
    writer.setString (Ids::LastLogMessage, {});
    writer.setString (Ids::LastLogMessage, "Installing");   // "" in between: heard again
    EXPECT_EQ (readerLogs, 3);
    EXPECT_EQ (seen, juce::StringArray ({ "Installing", "", "Installing" }));
    EXPECT_EQ (writerLogs, 0);

    // toggleChangePage notifies on every call and returns to the first value after two.
    auto first = writer.getBool (Ids::ChangePage);
    writer.toggleChangePage();
    writer.toggleChangePage();
    EXPECT_EQ (readerPages, 2);
    EXPECT_EQ (writer.getBool (Ids::ChangePage), first);

    // setBool can include the writer.
    int writerAdmin = 0;
    writer.onAdminPermissionsChanged = [&] (bool) { ++writerAdmin; };
    writer.setBool (Ids::AdminPermissions, true, true);
    EXPECT_EQ (writerAdmin, 1);
    EXPECT_EQ (readerAdmin, 1);

    // Properties without a callback reach plain listeners only.
    Recorder plain;
    writer.getTree().addListener (&plain);
    writer.setBool (Ids::RunningHeadless, true);
    writer.setInstallationErrors ({ "a", "b" });
    EXPECT_EQ (reader.getString (Ids::InstallationErrors), "a;b");
    EXPECT_EQ (plain.changes.size(), 2);
    writer.getTree().removeListener (&plain);
}

TEST (PropertyTrees, NextPageChangesReachOtherAppViews)
{
    AppProperties writer, reader;
    writer.setTree ({}, true);
    reader.setTree (writer.getTree());
    reader.getTree().addListener (&reader);

    juce::Array<int> pages;
    reader.onNextPageChanged = [&] (AppProperties::PageType p) { pages.add ((int) p); };
    writer.setNextPage (AppProperties::Install);
    writer.setNextPage (AppProperties::Install);
    writer.setNextPage (AppProperties::Result);
    writer.setString ("Other", "x");
    // Install is 1 and Result is 2. The repeated Install changes nothing, and the property "Other"
    // doesn't reach the page callback.
    EXPECT_EQ (pages, juce::Array<int> ({ 1, 2 }));
}

TEST (PropertyTrees, InvalidTreeReadsNeutralAndIgnoresWrites)
{
    // setTree is deliberately left out, so there is nothing to read from or write to, and the
    // calls below must not create a tree either.
    RuntimeProperties empty;
    empty.setBool (Ids::AdminPermissions, true);
    empty.setString (Ids::LastLogMessage, "x");
    empty.toggleChangePage();
    EXPECT_FALSE (empty.getTree().isValid());
    EXPECT_FALSE (empty.getAdminPermissions());
    EXPECT_EQ (empty.getInt (Ids::ChangePage), 0);
    EXPECT_EQ (empty.getLastLogMessage(), "");
}

TEST (PropertyTrees, CopiedViewSharesTheTree)
{
    AppProperties original;
    original.setTree ({}, true);
    // Copying the view copies the handle and not the data, so the page set through the copy is
    // read back through the original.
    AppProperties copy (original);
    copy.setNextPage (AppProperties::Result);
    EXPECT_EQ (original.getNextPage(), AppProperties::Result);
    EXPECT_EQ (copy.getType(), Ids::AppProperties);
}
