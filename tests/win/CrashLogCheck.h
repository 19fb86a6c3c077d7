#pragma once

namespace ZovAudio::Checks
{

/** When this process was started by the crash-log check: installs the installer's crash
    handler and crashes with an access violation. Returns only when not asked to. */
void crashIfAsked();

}   // namespace ZovAudio::Checks
