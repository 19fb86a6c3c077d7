/*
 * Checks how manifest XML becomes a ManifestProperties view and how that view reads and changes
 * it. Most tests parse a small piece of XML and look at the result through the view's getters; the
 * others load the embedded manifest, which is echoed to std::cout unless the caller turns that
 * off. Changes are made in the underlying tree, so its listeners hear of them and the next
 * getObjects shows them. The first test spells out the embedded manifest's values and has to
 * change along with it.
 */
#include <gtest/gtest.h>

#include "model/ManifestProperties.h"

#include <iostream>
#include <sstream>

using namespace ZovAudio;

namespace
{
// Passing false starts the view without the embedded manifest, so nothing is echoed. The extra
// text lands before Objects as a direct child of the root; both arguments are pasted in as they
// are and must be well-formed XML.
ManifestProperties manifestFrom (const juce::String& objectsXml, const juce::String& extra = {})
{
    ManifestProperties m (false);
    m.setTree (ManifestProperties::parse ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Manifest AppName=\"A\">"
                                          + extra + "<Objects>" + objectsXml + "</Objects></Manifest>"));
    return m;
}

// Gives one "path@installPath" string per object in document order, such as "a@1", so one
// comparison covers which objects remain, their order and their install paths.
juce::StringArray pathsOf (const ManifestProperties& m)
{
    juce::StringArray paths;
    for (auto& o : m.getObjects())
        paths.add (o.objectPath + "@" + o.defaultInstallPath);
    return paths;
}

// Captures what the process writes to standard output through std::cout.
struct CapturedStdout
{
    // Swaps the buffer behind std::cout, so text written by other means, such as printf, is not
    // captured.
    CapturedStdout() { previous = std::cout.rdbuf (text.rdbuf()); }
    // Runs before the members are destroyed, so std::cout never points at a dead buffer, even when
    // a failed ASSERT leaves the test early.
    ~CapturedStdout() { std::cout.rdbuf (previous); }
    std::stringstream text;
    std::streambuf* previous;
};
}

TEST (Manifest, EmbeddedManifestDescribesTheProductAndItsTwoPlugIns)
{
    ManifestProperties m (true);
    EXPECT_EQ (m.getAppName(), "Quorvex Light");
    EXPECT_EQ (m.getAppVersion(), "1.1.2");
    EXPECT_EQ (m.getAppUuid(), "<appUuid>");
    EXPECT_EQ (m.getCompanyName(), "Zov Audio");
    EXPECT_EQ (m.getWebLink(), "");
    EXPECT_TRUE (m.hasOpenGLOption());
    EXPECT_FALSE (m.getOpenGLDefault());

    auto objects = m.getObjects();
    // The checks below depend on the order of the objects as well as their number.
    ASSERT_EQ (objects.size(), 2);
    EXPECT_EQ (objects[0].objectPath, "Quorvex Light.vst3");
    EXPECT_TRUE (objects[0].isMainApplication);
    EXPECT_TRUE (objects[0].visible && objects[0].installationOptional && objects[0].defaultSelection);
    EXPECT_FALSE (objects[0].allowUserPath || objects[0].isUninstaller || objects[0].runPostInstall
                  || objects[0].createUninstallBatScript);
    EXPECT_EQ (objects[0].defaultInstallPath, "C:/Program Files/Common Files/VST3");
    EXPECT_EQ (objects[1].objectName, "Quorvex Light.aaxplugin");
    // Name and path differ here: the path names the zipped bundle in the payload, the name has no
    // .zip.
    EXPECT_EQ (objects[1].objectPath, "Quorvex Light.aaxplugin.zip");
    EXPECT_FALSE (objects[1].isMainApplication);
    EXPECT_EQ (objects[1].defaultInstallPath, "C:/Program Files/Common Files/Avid/Audio/Plug-Ins");
}

TEST (Manifest, EveryEmbeddedLoadWritesTheManifestTextToStandardOutput)
{
    CapturedStdout out;
    ManifestProperties first (true);
    ManifestProperties empty (false);
    // The view made with false between the two loads must add nothing, and the second load must
    // echo again: the expected output is the text and a newline, twice.
    ManifestProperties second (true);

    auto text = ManifestProperties::getEmbeddedText().toStdString() + "\n";
    EXPECT_EQ (out.text.str(), text + text);
}

TEST (Manifest, AnEmbeddedLoadWithoutEchoWritesNothingAndReadsTheSameManifest)
{
    CapturedStdout out;
    ManifestProperties quiet (true, ManifestEcho::none);
    // Has to be checked before the echoing load below, which writes into the same capture.
    EXPECT_EQ (out.text.str(), "");

    ManifestProperties echoed (true);
    // Compares types, properties and children, not identity, as each view loads a tree of its own.
    EXPECT_TRUE (quiet.getTree().isEquivalentTo (echoed.getTree()));
    EXPECT_EQ (quiet.getObjects().size(), 2);
}

TEST (Manifest, BooleanAttributesReadOneTrueAsTrueAndAllElseAsFalse)
{
    struct Case
    {
        const char* attribute;
        bool expected;
    };
    // The last case leaves the attribute out altogether, which must read as false, like "0".
    const Case cases[] = {
        { "isUninstaller=\"1\"", true },
        { "isUninstaller=\"true\"", true },
        { "isUninstaller=\"0\"", false },
        { "isUninstaller=\"false\"", false },
        { "", false },
    };

    for (auto& c : cases)
    {
        auto m = manifestFrom (juce::String ("<Object objectPath=\"p\" ") + c.attribute + "/>");
        ASSERT_EQ (m.getObjects().size(), 1);
        EXPECT_EQ (m.getObjects()[0].isUninstaller, c.expected) << c.attribute;
    }

    // Every flag of the record reads its own attribute.
    auto all = manifestFrom ("<Object isMainApplication=\"1\" isUninstaller=\"1\" visible=\"1\" allowUserPath=\"1\" "
                             "installationOptional=\"1\" defaultSelection=\"1\" runPostInstall=\"1\" "
                             "createUninstallBatScript=\"1\"/>")
                   .getObjects()[0];
    EXPECT_TRUE (all.isMainApplication && all.isUninstaller && all.visible && all.allowUserPath
                 && all.installationOptional && all.defaultSelection && all.runPostInstall && all.createUninstallBatScript);
    // Text attributes that are missing read as empty strings.
    EXPECT_EQ (all.defaultInstallPath, "");
    EXPECT_EQ (all.objectName, "");
}

TEST (Manifest, RemoveAndSetInstallPathActOnMatchingObjects)
{
    // Two of the three "b" objects are neighbours and the third follows another object, so the
    // cases can tell the first match, an adjacent one and a later one apart. The Plugin element
    // shows that the element's name does not matter.
    const juce::String objects = "<Object objectPath=\"a\" defaultInstallPath=\"1\"/>"
                                 "<Object objectPath=\"b\" defaultInstallPath=\"2\"/>"
                                 "<Object objectPath=\"b\" defaultInstallPath=\"3\"/>"
                                 "<Plugin objectPath=\"c\" defaultInstallPath=\"4\"/>"
                                 "<Object objectPath=\"b\" defaultInstallPath=\"5\"/>";

    struct Case
    {
        std::function<void (ManifestProperties&)> change;
        juce::StringArray expected;
        const char* what;
    };
    // The expected lists pin which matches a call touches. removeObject ("b") drops b@2 and b@5
    // but keeps b@3, which directly follows a removed object; setObjectInstallPath ("b", "X")
    // changes b@2 and stops there.
    const Case cases[] = {
        { [] (ManifestProperties&) {}, { "a@1", "b@2", "b@3", "c@4", "b@5" }, "any element type is an object" },
        { [] (ManifestProperties& m) { m.removeObject ("b"); }, { "a@1", "b@3", "c@4" }, "adjacent twin survives" },
        { [] (ManifestProperties& m) { m.removeObject ("B"); }, { "a@1", "b@2", "b@3", "c@4", "b@5" }, "case counts" },
        { [] (ManifestProperties& m) { m.removeObject ("c"); }, { "a@1", "b@2", "b@3", "b@5" }, "remove other type" },
        { [] (ManifestProperties& m) { m.setObjectInstallPath ("b", "X"); }, { "a@1", "b@X", "b@3", "c@4", "b@5" }, "first match only" },
        { [] (ManifestProperties& m) { m.setObjectInstallPath ("z", "X"); }, { "a@1", "b@2", "b@3", "c@4", "b@5" }, "no match" },
    };

    for (auto& c : cases)
    {
        // Parsed anew for each case, because the change alters the tree.
        auto m = manifestFrom (objects);
        c.change (m);
        EXPECT_EQ (pathsOf (m), c.expected) << c.what;
    }
}

TEST (Manifest, SettingAnInstallPathNotifiesListenersOfTheTree)
{
    auto m = manifestFrom ("<Object objectPath=\"a\" defaultInstallPath=\"1\"/>");
    struct Counter : juce::ValueTree::Listener
    {
        int changes = 0;
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++changes; }
    } counter;
    // A listener is registered with this one ValueTree object, not with the data it shares, so
    // getTree must return the same object each time. A change to an object deep in the tree still
    // reaches a listener on the root.
    m.getTree().addListener (&counter);

    m.setObjectInstallPath ("a", "D:/Plug-Ins");
    // Setting a property to the value it already has notifies nobody, so two calls give one
    // change.
    m.setObjectInstallPath ("a", "D:/Plug-Ins");
    EXPECT_EQ (counter.changes, 1);
    // The counter is destroyed before the manifest, so it must be taken off the tree first.
    m.getTree().removeListener (&counter);
}

TEST (Manifest, OpenGLOptionIsFoundAnywhereDepthFirst)
{
    struct Case
    {
        const char* extra;
        bool offered;
        bool byDefault;
    };
    // In the second case the nested element comes first depth first: its value 1 offers the
    // option, and its missing defaultValue reads as false. A search level by level would find the
    // later sibling instead and give false and true.
    const Case cases[] = {
        { "<PreRun><HasOpenGLOption value=\"true\" defaultValue=\"1\"/></PreRun>", true, true },
        { "<Deep><Deeper><HasOpenGLOption value=\"1\"/></Deeper></Deep><HasOpenGLOption value=\"0\" defaultValue=\"1\"/>", true, false },
        { "<PreRun/>", false, false },
    };

    for (auto& c : cases)
    {
        auto m = manifestFrom ({}, c.extra);
        EXPECT_EQ (m.hasOpenGLOption(), c.offered) << c.extra;
        EXPECT_EQ (m.getOpenGLDefault(), c.byDefault) << c.extra;
    }
}

TEST (Manifest, ParsingKeepsElementsAndAttributesOnly)
{
    auto tree = ManifestProperties::parse ("<Manifest AppName=\"A\">\n  text\n  <Objects>\n    <Object objectPath=\"p\"/>\n  </Objects>\n</Manifest>");
    ASSERT_TRUE (tree.hasType (Ids::Manifest));
    // The loose text and the line breaks between elements must not turn into children, or code
    // that walks the objects would meet nodes that are none.
    EXPECT_EQ (tree.getNumChildren(), 1);
    EXPECT_EQ (tree.getChild (0).getNumChildren(), 1);

    // A tree of another type is not taken over: the view is left without a tree, and its getters
    // then give empty results.
    ManifestProperties view (false);
    view.setTree (ManifestProperties::parse ("<NotAManifest/>"));
    EXPECT_FALSE (view.getTree().isValid());
    EXPECT_EQ (view.getAppName(), "");
    EXPECT_TRUE (view.getObjects().isEmpty());
    // Text that is not XML gives an invalid tree, which callers can test with isValid.
    EXPECT_FALSE (ManifestProperties::parse ("not a manifest").isValid());
}
