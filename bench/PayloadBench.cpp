// The installer's own work between the worker's pauses, as one process: opening the embedded
// payload chunks as one stream and extracting every entry (unpacking nested ZIPs), exactly as
// the worker calls them: every file written beside its target under its staged name, then all
// of them put in place together. With --in-place, every file is written straight to its target
// instead, as the installer did before it staged its files (the cost of staging, side by side).
// bench/run.sh times the whole process, as it times unzip and bsdtar.
// usage: zov_payload_bench TARGET_FOLDER [--in-place]
// prints "join MS engine MS": opening the joined chunks, then that and the extraction, measured
// inside
#include "engine/Payload.h"
#include "engine/PayloadExtraction.h"
#include "engine/StagedFiles.h"
#include "BinaryData.h"   // this benchmark's own table, with its payload

#include <iostream>

int main (int argc, char** argv)
{
    const bool inPlace = argc == 3 && juce::String (argv[2]) == "--in-place";

    if (argc != 2 && ! inPlace)
    {
        std::cerr << "usage: zov_payload_bench TARGET_FOLDER [--in-place]\n";
        return 2;
    }

    const juce::File target (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    target.createDirectory();

    auto start = juce::Time::getMillisecondCounterHiRes();
    // The table as the installer's getEmbeddedResources() gives it, but with this benchmark's
    // sizes: the library's code was compiled against the sample's table.
    auto payload = ZovAudio::openPayload ({ BinaryData::namedResourceList, BinaryData::originalFilenames,
                                            BinaryData::namedResourceListSize,
                                            [] (const char* name, int& size) { return BinaryData::getNamedResource (name, size); } });
    auto joined = juce::Time::getMillisecondCounterHiRes();
    ZovAudio::PayloadArchive archive (std::move (payload));

    if (archive.isUnreadable() || archive.zip.getNumEntries() == 0)
    {
        std::cerr << "failed: the embedded payload is no readable ZIP\n";
        return 1;
    }

    juce::Array<ZovAudio::StagedTarget> staged;
    ZovAudio::WholeFolders wholeFolders;

    for (int i = 0; i < archive.zip.getNumEntries(); ++i)
    {
        auto extracted = ZovAudio::extractEntry (archive.zip, archive.directory, i, target, ! inPlace, {}, &wholeFolders);

        if (extracted.result.failed())
        {
            std::cerr << "failed: " << extracted.result.getErrorMessage() << "\n";
            return 1;
        }

        staged.addArray (extracted.swapTargets);
    }

    if (! inPlace)
    {
        ZovAudio::StagedFiles::noteOldFiles (staged);
        auto swapped = ZovAudio::StagedFiles::swapIn (staged);

        if (swapped.failed())
        {
            std::cerr << "failed: " << swapped.getErrorMessage() << "\n";
            return 1;
        }

        ZovAudio::StagedFiles::removeAside (staged, {});
        ZovAudio::StagedFiles::removeMarks (staged);
    }

    auto end = juce::Time::getMillisecondCounterHiRes();
    std::cout << "join " << juce::String (joined - start, 1) << " engine " << juce::String (end - start, 1) << "\n"
              << std::flush;
    return 0;
}
