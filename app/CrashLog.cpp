#include "CrashLog.h"
#include "InstallerIdentity.h"
#include "../platform/CrashHandler.h"
#include "../platform/Platform.h"

namespace ZovAudio
{

juce::File getCrashLogFile()
{
    auto roaming = Platform::get().getSpecialFolderPath (Platform::SpecialFolder::roamingAppData);
    auto base = juce::File::isAbsolutePath (roaming) ? juce::File (roaming) : juce::File::getCurrentWorkingDirectory();
    return base.getChildFile ("Application Support").getChildFile (InstallerIdentity::getCompanyName()).getChildFile ("CrashLogs").getChildFile ("Installer Crash.log");
}

void writeCrashLog (const juce::String& backtrace)
{
    auto file = getCrashLogFile();

    if (file.exists())
        file.deleteFile();

    file.create();
    file.replaceWithText (backtrace, false, false, "\r\n");
}

void installCrashLog()
{
    CrashHandler::install (writeCrashLog);
}

}   // namespace ZovAudio
