/*
 * Checks how the ticks and folders chosen on the welcome page become the manifest copy that an
 * installation works from. The choices and the shipped manifest go into writeInstallChoices, which
 * puts the reduced copy under the persisted tree; the tests read it back by object path.
 * choicesInstallSomething answers from the manifest and the choices alone, without a saved copy.
 */
#include <gtest/gtest.h>

#include "PageTestSupport.h"
#include "ui/pages/InstallChoices.h"

using namespace ZovAudio;
using namespace ZovAudio::Testing;
using Installer::ObjectChoice;

namespace
{
// Mandatory has a default selection of 0, and Optional has no allowUserPath, so neither a tick nor
// a folder can be taken at face value.
const char* const mixedManifest = R"(<Manifest AppName="P" AppVersion="1" AppUuid="u" CompanyName="C">
  <Objects>
    <Object objectName="Optional" objectPath="opt.vst3" visible="1" installationOptional="1" defaultSelection="1" defaultInstallPath="C:/A"/>
    <Object objectName="Mandatory" objectPath="must.vst3" visible="1" installationOptional="0" defaultSelection="0" allowUserPath="1" defaultInstallPath="C:/B"/>
    <Object objectName="Movable" objectPath="move.vst3" visible="1" installationOptional="1" allowUserPath="1" defaultInstallPath="C:/C"/>
    <Object objectName="Hidden" objectPath="hidden.dll" visible="0" defaultInstallPath="C:/D"/>
  </Objects>
</Manifest>)";

// Pairs the visible objects, in manifest order, with the ticks and paths. Both lists need an entry
// for each visible object, three for mixedManifest, because the iterators advance without a check
// for the end. Hidden objects use up no entry.
juce::Array<ObjectChoice> choicesFor (const juce::ValueTree& manifestTree, std::initializer_list<bool> ticks,
                                      std::initializer_list<const char*> paths)
{
    ManifestProperties manifest (false);
    manifest.setTree (manifestTree);
    juce::Array<ObjectChoice> choices;
    auto tick = ticks.begin();
    auto path = paths.begin();

    for (auto& object : manifest.getObjects())
        if (object.visible)
            choices.add ({ object, *tick++, *path++ });

    return choices;
}

// Looks up by object path, not by name. An object that was dropped gives an empty string instead
// of a failure, so its presence needs a check of its own.
juce::String installPathOf (const juce::ValueTree& manifestChild, const juce::String& objectPath)
{
    auto objects = manifestChild.getChildWithName (Ids::Objects);
    return objects.getChildWithProperty (Ids::objectPath, objectPath)[Ids::defaultInstallPath].toString();
}
}

TEST (InstallChoices, UntickedOptionalGoesMandatoryStaysChosenFoldersLand)
{
    PageFixture f (mixedManifest);
    // A deep copy, since a plain ValueTree copy shares its data and would be compared with itself
    // below.
    const auto shipped = f.context.manifestTree.createCopy();

    // Optional unticked, mandatory unticked (its grey box cannot change it), movable ticked elsewhere.
    Installer::writeInstallChoices (f.context.persistedTree, f.context.manifestTree,
                                    choicesFor (f.context.manifestTree, { false, false, true }, { "C:/A", "D:/Mine", "E:/Chosen Folder" }));

    // hidden.dll stays although no choice mentioned it; only the unticked optional object is gone.
    EXPECT_EQ (f.chosenObjectPaths(), juce::StringArray ({ "must.vst3", "move.vst3", "hidden.dll" }));
    EXPECT_EQ (installPathOf (f.manifestChild(), "must.vst3"), "D:/Mine");
    EXPECT_EQ (installPathOf (f.manifestChild(), "move.vst3"), "E:/Chosen Folder");
    EXPECT_EQ (installPathOf (f.manifestChild(), "hidden.dll"), "C:/D");
    EXPECT_EQ (f.manifestChild()[Ids::AppName].toString(), "P");
    EXPECT_TRUE (f.context.manifestTree.isEquivalentTo (shipped)) << "the shipped manifest must stay as it is";
}

TEST (InstallChoices, AFolderOfAnObjectWithoutUserPathIsIgnored)
{
    PageFixture f (mixedManifest);
    Installer::writeInstallChoices (f.context.persistedTree, f.context.manifestTree,
                                    choicesFor (f.context.manifestTree, { true, true, false }, { "Z:/Elsewhere", "C:/B", "C:/C" }));

    EXPECT_EQ (f.chosenObjectPaths(), juce::StringArray ({ "opt.vst3", "must.vst3", "hidden.dll" }));
    // The chosen Z:/Elsewhere gives way to the manifest's own folder.
    EXPECT_EQ (installPathOf (f.manifestChild(), "opt.vst3"), "C:/A");
}

TEST (InstallChoices, ASecondInstallReplacesTheEarlierCopy)
{
    PageFixture f (mixedManifest);
    Installer::writeInstallChoices (f.context.persistedTree, f.context.manifestTree,
                                    choicesFor (f.context.manifestTree, { false, true, false }, { "C:/A", "C:/B", "C:/C" }));
    // The first call dropped opt.vst3 and move.vst3. They can return only because the second copy
    // starts from the shipped manifest, not from the saved one.
    Installer::writeInstallChoices (f.context.persistedTree, f.context.manifestTree,
                                    choicesFor (f.context.manifestTree, { true, true, true }, { "C:/A", "C:/B", "C:/C" }));

    // A copy that was added instead of replaced would make this 2.
    EXPECT_EQ (f.context.persistedTree.getNumChildren(), 1);
    EXPECT_EQ (f.chosenObjectPaths(), juce::StringArray ({ "opt.vst3", "must.vst3", "move.vst3", "hidden.dll" }));
}

TEST (InstallChoices, NothingTickedInstallsNothingUnlessSomethingIsMandatoryOrHidden)
{
    PageFixture onlyOptional;   // the shipped shape: both optional
    // The paths are left blank because only the ticks matter to the answer.
    auto none = choicesFor (onlyOptional.context.manifestTree, { false, false }, { "", "" });
    EXPECT_FALSE (Installer::choicesInstallSomething (onlyOptional.context.manifestTree, none));
    none.getReference (1).ticked = true;
    EXPECT_TRUE (Installer::choicesInstallSomething (onlyOptional.context.manifestTree, none));

    PageFixture mixed (mixedManifest);
    EXPECT_TRUE (Installer::choicesInstallSomething (mixed.context.manifestTree,
                                                     choicesFor (mixed.context.manifestTree, { false, false, false }, { "", "", "" })));
}
