/*
 * Keeps the files and folders an installation made, object by object, and carries them to and from
 * text. Objects are filled through objectNamed and addFile; leftBehindFrom and keepWhatRemainsOf
 * then compare the record with an older one to find what is left over or has to stay recorded. The
 * sizes and CRCs kept beside the files let isStillAsWritten tell an untouched file from a changed
 * one. toText and fromText have to agree on line order, since an item line belongs to the object,
 * and a check to the file, named before it.
 */
#include "InstallRecord.h"
#include "PathSet.h"

namespace ZovAudio
{

InstallRecord::Object& InstallRecord::objectNamed (const juce::String& name)
{
    for (auto& object : objects)
        if (object.name == name)
            return object;

    // Adding may move the vector's elements, so a reference or pointer from an earlier call is not
    // to be used once a new name has been added.
    objects.push_back ({ name, {}, {}, {}, {} });
    return objects.back();
}

void InstallRecord::Object::addFile (const juce::String& file, std::optional<SizeAndCrc> check)
{
    files.add (file);

    if (check.has_value())
        written[file] = *check;
}

std::optional<SizeAndCrc> InstallRecord::writtenCheckOf (const juce::String& file) const
{
    for (auto& object : objects)
        if (auto found = object.written.find (file); found != object.written.end())
            return found->second;

    return std::nullopt;
}

void InstallRecord::forgetWhatWasWritten (const juce::String& file)
{
    // Only the check goes; the path stays in files, so the record still lists the file.
    for (auto& object : objects)
        object.written.erase (file);
}

bool isStillAsWritten (const juce::File& file, SizeAndCrc check)
{
    // The cheap tests come first, so a file of another size is never read. A symbolic link fails
    // even when what it points to matches.
    if (! file.existsAsFile() || file.isSymbolicLink() || file.getSize() != check.size)
        return false;

    juce::FileInputStream in (file);

    if (! in.openedOk())
        return false;

    juce::HeapBlock<char> buffer (64 * 1024);
    juce::uint32 crc = 0;
    juce::int64 total = 0;

    for (;;)
    {
        auto n = in.read (buffer, 64 * 1024);

        if (n <= 0)
            break;

        crc = zipCrc32 (crc, buffer, (size_t) n);
        total += n;
    }

    // A read error ends the loop just as the end of the file does; a byte count that fell short
    // then keeps the file from passing as unchanged.
    return total == check.size && crc == check.crc;
}

const InstallRecord::Object* InstallRecord::find (const juce::String& name) const
{
    for (auto& object : objects)
        if (object.name == name)
            return &object;

    return nullptr;
}

juce::StringArray InstallRecord::allFiles() const
{
    juce::StringArray files;
    PathSet seen;

    for (auto& object : objects)
        for (auto& file : object.files)
            seen.addTo (files, file);

    return files;
}

namespace
{
    // A folder's children are longer than it: by length, longest first, they go before it.
    void sortDeepestFirst (juce::StringArray& folders)
    {
        std::stable_sort (folders.begin(), folders.end(), [] (const juce::String& a, const juce::String& b) { return a.length() > b.length(); });
    }
}

juce::StringArray InstallRecord::foldersDeepestFirst() const
{
    juce::StringArray folders;
    PathSet seen;

    for (auto& object : objects)
        for (auto& folder : object.folders)
            seen.addTo (folders, folder);

    sortDeepestFirst (folders);
    return folders;
}

InstallRecord::LeftBehind InstallRecord::leftBehindFrom (const InstallRecord& older,
                                                         const std::function<bool (const juce::String&)>& replaced) const
{
    // The new record is compared as a whole, not object by object, so a file that moved from one
    // object to another is not left behind.
    PathSet files (allFiles()), folders (foldersDeepestFirst()), leftFiles, leftFolders;
    LeftBehind left;

    for (auto& old : older.objects)
    {
        if (! replaced (old.name))
            continue;

        for (auto& file : old.files)
            if (! files.contains (file))
                leftFiles.addTo (left.files, file);

        for (auto& folder : old.folders)
            if (! folders.contains (folder))
                leftFolders.addTo (left.folders, folder);
    }

    sortDeepestFirst (left.folders);
    return left;
}

void InstallRecord::keepWhatRemainsOf (const InstallRecord& older, const std::function<bool (const juce::String&)>& stillThere)
{
    auto files = allFiles();
    juce::StringArray folders;

    for (auto& object : objects)
        folders.addArray (object.folders);

    for (auto& old : older.objects)
    {
        for (auto& file : old.files)
            if (! files.contains (file, true) && stillThere (file))
                objectNamed (old.name).addFile (file, older.writtenCheckOf (file));

        // Parents first: the older folders go before this run's, which may lie below them.
        juce::StringArray kept;

        for (auto& folder : old.folders)
            if (! folders.contains (folder, true) && stillThere (folder))
                kept.add (folder);

        if (! kept.isEmpty())
        {
            // The reference is taken after objectNamed has added the object, if it had to. With
            // "C:\P" kept from the older record and "C:\P\New" made by this run, the list becomes
            // "C:\P", then "C:\P\New".
            auto& recorded = objectNamed (old.name).folders;
            kept.addArray (recorded);
            recorded = kept;
            // Kept folders join the comparison list, so a later object of the older record that
            // names the same folder does not record it twice.
            folders.addArray (kept);
        }

        // An object this run did not install keeps the folder it went to.
        for (auto& object : objects)
            if (object.name == old.name && object.installedTo.isEmpty())
                object.installedTo = old.installedTo;
    }
}

juce::String InstallRecord::toText() const
{
    juce::String text;
    text << "product\t" << product << "\n"
         << "version\t" << version << "\n";

    for (auto& object : objects)
    {
        text << "object\t" << object.name << "\n";

        if (object.installedTo.isNotEmpty())
            text << "installedTo\t" << object.installedTo << "\n";

        for (auto& folder : object.folders)
            text << "folder\t" << folder << "\n";

        for (auto& file : object.files)
        {
            text << "file\t" << file << "\n";

            // The check follows its file line directly, because fromText ties it to the last file
            // read. Padding gives the eight digits checkFromText insists on: a CRC of 0xAB is
            // written as "000000ab".
            if (auto written = object.written.find (file); written != object.written.end())
                text << "written\t" << written->second.size << "\t" << juce::String::toHexString ((juce::int64) written->second.crc).paddedLeft ('0', 8)
                     << "\n";
        }
    }

    return text;
}

namespace
{
    // "<bytes>\t<8 hex digits>"; nothing for anything else, so that a damaged line vouches for no file.
    std::optional<SizeAndCrc> checkFromText (const juce::String& value)
    {
        auto size = value.upToFirstOccurrenceOf ("\t", false, false);
        auto crc = value.fromFirstOccurrenceOf ("\t", false, false);

        // Eighteen digits always fit a signed 64-bit integer, whose largest value has nineteen, so
        // a size that passes cannot overflow.
        if (size.isEmpty() || size.length() > 18 || ! size.containsOnly ("0123456789") || crc.length() != 8
            || ! crc.containsOnly ("0123456789abcdefABCDEF"))
            return std::nullopt;

        return SizeAndCrc { size.getLargeIntValue(), (juce::uint32) crc.getHexValue64() };
    }
}

InstallRecord InstallRecord::fromText (const juce::String& text)
{
    InstallRecord record;
    // Points into record.objects, which grows only at an "object" line; that same line sets the
    // pointer anew, so it stays valid. Item lines before the first object are ignored.
    Object* current = nullptr;

    for (auto& line : juce::StringArray::fromLines (text))
    {
        auto kind = line.upToFirstOccurrenceOf ("\t", false, false);
        // Only the first tab splits the line, so a "written" value keeps the tab between size and
        // CRC.
        auto value = line.fromFirstOccurrenceOf ("\t", false, false);

        if (kind == "product")
            record.product = value;
        else if (kind == "version")
            record.version = value;
        else if (kind == "object")
            current = &record.objectNamed (value);
        else if (current != nullptr && kind == "installedTo")
            current->installedTo = value;
        else if (current != nullptr && value.isNotEmpty() && kind == "file")
            current->files.add (value);
        else if (current != nullptr && kind == "written" && ! current->files.isEmpty())
        {
            // A damaged check is dropped while its file stays listed.
            if (auto check = checkFromText (value))
                current->written[current->files[current->files.size() - 1]] = *check;
        }
        else if (current != nullptr && value.isNotEmpty() && kind == "folder")
            current->folders.add (value);
    }

    return record;
}

juce::File installRecordFileFor (const juce::File& uninstallerScript)
{
    // "Uninstall App.bat" gives "Uninstall App - installed files.txt"; journalFileFor builds on
    // the same stem, so the two sit side by side.
    return uninstallerScript.getSiblingFile (uninstallerScript.getFileNameWithoutExtension() + " - installed files.txt");
}

namespace
{
    const char* const journalNameEnd = " - journal.txt";
}

juce::File journalFileFor (const juce::File& uninstaller)
{
    return uninstaller.getSiblingFile (uninstaller.getFileNameWithoutExtension() + journalNameEnd);
}

bool hasJournalName (const juce::File& file)
{
    auto name = file.getFileName();
    // The name must be longer than the ending, so " - journal.txt" by itself is refused. Case does
    // not matter.
    return name.length() > juce::String (journalNameEnd).length() && name.endsWithIgnoreCase (journalNameEnd);
}

}   // namespace ZovAudio
