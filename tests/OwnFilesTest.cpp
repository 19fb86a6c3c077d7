/*
 * Runs the platform's operations on own files against real files and symbolic links in temporary
 * folders. Each operation gets a root and a path below it, and the tests compare both the returned
 * result and what is on the disk afterwards. Done means it was carried out, absent that there was
 * nothing to act on, and refused that a link, the wrong kind of item, a taken name or a path
 * outside the root stood in the way.
 */
#include <gtest/gtest.h>

#include "platform/Platform.h"
#include "ScopedTempFolder.h"

using namespace ZovAudio;
using ZovAudio::Testing::ScopedTempFolder;
using R = Platform::OwnFileResult;

namespace
{
// The roaming folder with the application's folder in it, and a file elsewhere that a link
// may point to.
struct Surroundings
{
    Surroundings()
    {
        // This text is the marker the tests read back: if it has changed, an operation wrote
        // through a link.
        elsewhere.replaceWithText ("not the installer's");
        ownFolder.createDirectory();
    }

    // The files below are built from these two folders, so the folders must stay declared first:
    // members are initialised in the order of their declaration.
    ScopedTempFolder roaming, outside;
    juce::File ownFolder = roaming.folder.getChildFile ("Zov Audio/Quorvex Light Installer");
    juce::File file = ownFolder.getChildFile ("AppProperties.properties");
    juce::File elsewhere = outside.child ("target.txt");
};

// What stands at the file's place before an operation runs. The links sit at three levels, the
// file, its folder and the folder above that, because checking the last part of the path alone
// would miss the other two.
enum class Planted
{
    plainFile,
    nothing,
    folderMissing,
    fileIsLink,
    danglingLink,
    folderIsLink,
    companyFolderIsLink
};

// Expects a fresh Surroundings, with the own folder there and empty, and changes just what the
// setup needs.
void arrange (Surroundings& s, Planted setup)
{
    switch (setup)
    {
        case Planted::plainFile: s.file.replaceWithText ("ours"); break;
        case Planted::nothing: break;
        case Planted::folderMissing: s.roaming.folder.getChildFile ("Zov Audio").deleteRecursively(); break;
        // createSymbolicLink is called on the target and takes the place of the link. The true
        // lets it replace an existing link, but not a real file or folder.
        case Planted::fileIsLink: s.elsewhere.createSymbolicLink (s.file, true); break;
        case Planted::danglingLink: s.outside.child ("none").createSymbolicLink (s.file, true); break;
        case Planted::folderIsLink:
            // The real folder has to go first, or the link could not take its name.
            s.ownFolder.deleteRecursively();
            s.outside.folder.createSymbolicLink (s.ownFolder, true);
            break;
        case Planted::companyFolderIsLink:
            s.roaming.folder.getChildFile ("Zov Audio").deleteRecursively();
            // With this folder the whole path exists through the link. An operation that followed
            // the link would find a place to write, which the comparison of the outside names
            // would show.
            s.outside.folder.getChildFile ("Quorvex Light Installer").createDirectory();
            s.outside.folder.createSymbolicLink (s.roaming.folder.getChildFile ("Zov Audio"), true);
            break;
    }
}

// Lists the outside folder recursively, without following links, as relative paths. They are
// sorted because the order of a directory listing is not fixed, and two lists are compared for
// equality. It sees files added, removed or renamed but not changed contents, which is why the
// text of elsewhere is checked separately.
juce::StringArray outsideNames (const Surroundings& s)
{
    juce::StringArray names;

    for (auto& f : s.outside.folder.findChildFiles (juce::File::findFilesAndDirectories, true, "*",
                                                    juce::File::FollowSymlinks::no))
        names.add (f.getRelativePathFrom (s.outside.folder));

    names.sort (false);
    return names;
}
}

// What the copy with rights does with its own files below the roaming folder: everything a
// program of the user may have put in their way, for every operation. Whatever is refused,
// nothing outside changes.
TEST (OwnFiles, PlainFilesAreUsedAndLinksOnTheirWayAreLeftAlone)
{
    struct Case
    {
        const char* what;
        Planted setup;
        R read, write, remove, move;
    };
    // Only a write turns a missing file or folder into done, since it makes what it needs; the
    // other three report absent.
    const Case cases[] = {
        { "plain file", Planted::plainFile, R::done, R::done, R::done, R::done },
        { "no file yet", Planted::nothing, R::absent, R::done, R::absent, R::absent },
        { "no folder yet", Planted::folderMissing, R::absent, R::done, R::absent, R::absent },
        { "file is a link elsewhere", Planted::fileIsLink, R::refused, R::refused, R::refused, R::refused },
        { "file is a link to nothing", Planted::danglingLink, R::refused, R::refused, R::refused, R::refused },
        { "own folder is a link", Planted::folderIsLink, R::refused, R::refused, R::refused, R::refused },
        { "company folder is a link", Planted::companyFolderIsLink, R::refused, R::refused, R::refused, R::refused },
    };

    auto& platform = Platform::get();
    const juce::MemoryBlock content ("written", 7);

    for (auto& c : cases)
    {
        for (int operation = 0; operation < 4; ++operation)
        {
            // Built anew for each operation, since a delete or a move would leave the next one a
            // different starting point.
            Surroundings s;
            arrange (s, c.setup);
            const auto before = outsideNames (s);
            const auto linkBefore = s.file.isSymbolicLink();

            juce::MemoryBlock read;
            auto moved = s.file.getSiblingFile ("moved.properties");
            R result = operation == 0   ? platform.readOwnFile (s.roaming.folder, s.file, 1000, read)
                       : operation == 1 ? platform.writeOwnFile (s.roaming.folder, s.file, content)
                       : operation == 2 ? platform.deleteOwnFile (s.roaming.folder, s.file)
                                        : platform.moveOwnFile (s.roaming.folder, s.file, moved);
            // Both arrays follow the numbering of the operations above: 0 read, 1 write, 2 delete,
            // 3 move. A new operation needs its place in all three and in the loop's limit.
            const R expected[] = { c.read, c.write, c.remove, c.move };
            const char* name[] = { "read", "write", "delete", "move" };

            EXPECT_EQ (result, expected[operation]) << c.what << ", " << name[operation];
            EXPECT_EQ (outsideNames (s), before) << c.what << ", " << name[operation];
            EXPECT_EQ (s.elsewhere.loadFileAsString(), "not the installer's") << c.what << ", " << name[operation];
            if (operation != 3 || result != R::done)
                EXPECT_EQ (s.file.isSymbolicLink(), linkBefore) << c.what << ", " << name[operation];

            if (operation == 0 && result == R::done)
                EXPECT_EQ (read.toString(), "ours") << c.what;

            if (operation == 1 && result == R::done)
                EXPECT_EQ (s.file.loadFileAsString(), "written") << c.what;

            if (operation == 2 && result == R::done)
                EXPECT_FALSE (s.file.exists()) << c.what;

            if (operation == 3 && result == R::done)
                EXPECT_TRUE (! s.file.exists() && moved.loadFileAsString() == "ours") << c.what;

            // Nothing is left beside the file: no temporary file of a write.
            EXPECT_LE (s.ownFolder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << c.what;
        }
    }
}

// A move never replaces: a name that is taken, by a file or a link, stays as it is, and so does
// the file that was to move.
TEST (OwnFiles, AMoveToANameThatIsTakenIsRefused)
{
    for (const bool takenByLink : { false, true })
    {
        Surroundings s;
        auto to = s.file.getSiblingFile ("taken.properties");

        if (takenByLink)
            ASSERT_TRUE (s.elsewhere.createSymbolicLink (to, true));
        else
            ASSERT_TRUE (to.replaceWithText ("someone's"));

        // The source has to exist, so that the refusal comes from the taken name and not from
        // there being nothing to move.
        ASSERT_TRUE (s.file.replaceWithText ("ours"));
        EXPECT_EQ (Platform::get().moveOwnFile (s.roaming.folder, s.file, to), R::refused) << takenByLink;
        EXPECT_EQ (s.file.loadFileAsString(), "ours") << takenByLink;
        EXPECT_EQ (s.elsewhere.loadFileAsString(), "not the installer's") << takenByLink;
        EXPECT_EQ (to.isSymbolicLink(), takenByLink);
    }
}

// A folder moves whole only as a folder: a link to one, a file, or a name that is taken is refused.
TEST (OwnFiles, AFolderMovesWholeOnlyWhenItIsAPlainFolder)
{
    Surroundings s;
    auto folder = s.roaming.folder.getChildFile ("Bundle.zov-new"), placed = s.roaming.folder.getChildFile ("Bundle");
    auto linked = s.roaming.folder.getChildFile ("Linked.zov-new");
    ASSERT_TRUE (folder.getChildFile ("Contents/Plug.aaxplugin").create());
    ASSERT_TRUE (s.outside.folder.createSymbolicLink (linked, true));
    ASSERT_TRUE (s.file.replaceWithText ("ours"));

    // The refusals come before the move that succeeds, while the name "Bundle" is still free. So
    // the first three are refused for what is being moved, and just the fourth for its
    // destination.
    EXPECT_EQ (Platform::get().moveOwnFile (s.roaming.folder, folder, placed), R::refused) << "a folder is no file";
    EXPECT_EQ (Platform::get().moveOwnFolder (s.roaming.folder, s.file, placed), R::refused) << "a file is no folder";
    EXPECT_EQ (Platform::get().moveOwnFolder (s.roaming.folder, linked, placed), R::refused) << "a link to a folder";
    EXPECT_EQ (Platform::get().moveOwnFolder (s.roaming.folder, folder, s.file), R::refused) << "a name that is taken";
    EXPECT_EQ (Platform::get().moveOwnFolder (s.roaming.folder, folder, placed), R::done);
    EXPECT_TRUE (placed.getChildFile ("Contents/Plug.aaxplugin").existsAsFile());
    EXPECT_FALSE (folder.exists());
    EXPECT_TRUE (linked.isSymbolicLink());
}

TEST (OwnFiles, AFileLargerThanAllowedReadsAsNothing)
{
    Surroundings s;
    s.file.replaceWithText ("0123456789");
    juce::MemoryBlock read;

    // The limit is inclusive: ten bytes against a limit of 9 give done with an empty block,
    // against 10 the whole text. The result alone does not tell a file that is too large from an
    // empty one.
    EXPECT_EQ (Platform::get().readOwnFile (s.roaming.folder, s.file, 9, read), R::done);
    EXPECT_EQ (read.getSize(), 0u);
    EXPECT_EQ (Platform::get().readOwnFile (s.roaming.folder, s.file, 10, read), R::done);
    EXPECT_EQ (read.toString(), "0123456789");
    EXPECT_EQ (Platform::get().readOwnFile (s.roaming.folder, s.outside.child ("x"), 10, read), R::refused)
        << "a file outside the root";
}

TEST (OwnFiles, LeadsThroughLinkFindsLinksBelowTheRootOnly)
{
    Surroundings s;
    auto linked = s.roaming.folder.getChildFile ("Linked");
    s.outside.folder.createSymbolicLink (linked, true);

    EXPECT_FALSE (Platform::get().leadsThroughLink (s.roaming.folder, s.file));
    // Parts of the path that don't exist yet are no links, so a path still to be created passes.
    EXPECT_FALSE (Platform::get().leadsThroughLink (s.roaming.folder, s.roaming.folder.getChildFile ("new/deeper/x")));
    EXPECT_TRUE (Platform::get().leadsThroughLink (s.roaming.folder, linked));
    EXPECT_TRUE (Platform::get().leadsThroughLink (s.roaming.folder, linked.getChildFile ("x")));
    // The same path counted as leading through a link one line earlier, where the link lay below
    // the root. Here the link is the root itself, and only what lies below a root is examined.
    EXPECT_FALSE (Platform::get().leadsThroughLink (linked, linked.getChildFile ("x"))) << "the root is taken as it is";
}

TEST (OwnFiles, AMissingRootIsMadeForAWriteOnly)
{
    ScopedTempFolder temp;
    auto root = temp.child ("config");
    auto file = root.getChildFile ("Zov Audio/Installer/AppProperties.properties");
    juce::MemoryBlock read;

    EXPECT_EQ (Platform::get().readOwnFile (root, file, 10, read), R::absent);
    EXPECT_EQ (Platform::get().deleteOwnFile (root, file), R::absent);
    // Has to stand before the write, which makes the root. It shows that neither the read nor the
    // delete created the folder on its way to absent.
    EXPECT_FALSE (root.exists());
    EXPECT_EQ (Platform::get().writeOwnFile (root, file, juce::MemoryBlock ("x", 1)), R::done);
    EXPECT_EQ (file.loadFileAsString(), "x");
}
