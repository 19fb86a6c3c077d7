#include "CopyOfItself.h"
#include "platform/Platform.h"

#include <windows.h>
#include <shellapi.h>

namespace ZovAudio::Checks
{

bool reportIfStartedAsCopy()
{
    WCHAR marker[32768] = {};

    if (GetEnvironmentVariableW (markerVariable, marker, 32768) == 0)
        return false;

    int numArguments = 0;
    auto** arguments = CommandLineToArgvW (GetCommandLineW(), &numArguments);
    auto report = Platform::native().getOwnExecutablePath() + "\n" + juce::String (numArguments - 1) + "\n";

    for (int i = 1; i < numArguments; ++i)
        report << juce::String (arguments[i]) << "\n";

    LocalFree (arguments);

    // Written beside and then moved into place: the checks never see half a report.
    juce::File (juce::String (marker)).replaceWithText (report);
    return true;
}

}   // namespace ZovAudio::Checks
