#include <gtest/gtest.h>

#include "engine/PayloadExtraction.h"
#include "model/EntryNameCheck.h"
#include "ZipTestSupport.h"

using namespace ZovAudio;
using namespace ZovAudio::Testing;

namespace
{
juce::var entryNameCases()
{
    return juce::JSON::parse (juce::File (ZOV_SOURCE_DIR).getChildFile ("tests/entry_name_cases.json"));
}
}

// One rule for an entry's name wherever it is written: the same table runs through the configure
// step (tools/check_maker_inputs.py) and, here, through the rule and a real unpack of a nested
// archive, which an installation and an extract-only copy both do.
TEST (EntryNameCheck, OneTableForTheRuleAndTheUnpack)
{
    auto cases = entryNameCases();
    ASSERT_TRUE (cases.isArray());
    ASSERT_GE (cases.size(), 15);

    for (auto& c : *cases.getArray())
    {
        const auto what = c[0].toString();
        const auto name = c[1].toString();
        const bool accepted = c[2];

        EXPECT_EQ (entryNameProblem (name).isEmpty(), accepted) << what << ": " << entryNameProblem (name);

        // The entry inside a nested archive, after a file that unpacks: a refused name fails the
        // unpack, which takes back what it wrote and keeps the archive.
        auto nested = zipOf ({ { "Bundle\\First.txt", juce::MemoryBlock ("first", 5) },
                               { name, name.endsWithChar ('\\') ? juce::MemoryBlock() : juce::MemoryBlock ("escaped", 7) } });
        PayloadArchive archive (std::make_unique<juce::MemoryInputStream> (zipOf ({ { "N.zip", nested } }), true));

        juce::TemporaryFile temp;
        auto root = temp.getFile();
        auto destination = root.getChildFile ("a").getChildFile ("Plug-Ins");
        ASSERT_TRUE (destination.createDirectory().wasOk());

        auto extracted = extractEntry (archive.zip, archive.directory, 0, destination);
        EXPECT_EQ (extracted.result.wasOk(), accepted) << what << ": " << extracted.result.getErrorMessage();

        if (! accepted)
        {
            EXPECT_TRUE (extracted.result.getErrorMessage().contains ("Entry " + name + " is outside the target directory"))
                << what << ": " << extracted.result.getErrorMessage();
            // Nothing but the destination's folders and the archive, which stays for the uninstaller.
            juce::StringArray found;
            for (auto& f : root.findChildFiles (juce::File::findFilesAndDirectories, true))
                found.add (f.getRelativePathFrom (root));
            found.sort (false);
            EXPECT_EQ (found.joinIntoString ("|"), "a|a/Plug-Ins|a/Plug-Ins/N.zip") << what;
        }

        root.deleteRecursively();
    }
}
