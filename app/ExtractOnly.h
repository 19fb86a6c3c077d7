#pragma once

#include "CommandLine.h"

namespace ZovAudio
{

/** The run of --extract=FOLDER: a copy of the chosen objects' files below FOLDER, a subfolder per
    object, with no installation, no window and no rights asked for (see Extraction). */
namespace ExtractOnly
{
    /** Writes the copy that `options` ask for (their arguments already checked) from the payload
        this installer carries, its log lines on standard output, and returns the exit code: 0,
        2 when a subfolder of FOLDER is there already (nothing written), 6 when FOLDER's volume is
        too small, 9 when it failed (nothing of the copy left). */
    int run (const CommandLineOptions& options, const ManifestProperties& shipped);
}

}   // namespace ZovAudio
