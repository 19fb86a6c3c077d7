// Times the installer's own work between the worker's pauses: joining the payload chunks and
// extracting every entry (unpacking nested ZIPs), exactly as the worker calls them.
// usage: zov_payload_bench ROUNDS TARGET_FOLDER   (prints one line per round: milliseconds)
#include "engine/Payload.h"
#include "engine/PayloadExtraction.h"

#include <iostream>
#include <unistd.h>

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: zov_payload_bench ROUNDS TARGET_FOLDER\n";
        return 2;
    }

    const int rounds = juce::jmax (1, juce::String (argv[1]).getIntValue());
    const juce::File target (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]));

    for (int round = 0; round < rounds; ++round)
    {
        target.deleteRecursively();
        target.createDirectory();
        sync();   // each round starts from the same state of the page cache's dirty data

        auto start = juce::Time::getMillisecondCounterHiRes();
        ZovAudio::PayloadArchive archive (ZovAudio::assemblePayload());

        for (int i = 0; i < archive.zip.getNumEntries(); ++i)
        {
            auto extracted = ZovAudio::extractEntry (archive.zip, archive.checksums, i, target);

            if (extracted.result.failed())
            {
                std::cerr << "failed: " << extracted.result.getErrorMessage() << "\n";
                return 1;
            }
        }

        std::cout << juce::String (juce::Time::getMillisecondCounterHiRes() - start, 1) << "\n" << std::flush;
    }

    return 0;
}
