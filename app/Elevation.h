#pragma once

#include <functional>

namespace ZovAudio
{

/** True when the process runs with administrator rights (elevated under User Account Control). */
bool isRunningAsAdmin();

/** Starts an elevated copy of this executable without arguments. onResult receives true when
    the copy was started, false when not; after a start or a refused prompt the application is
    asked to quit, after any other failure it keeps running. Does nothing (and calls nothing)
    when the process is already elevated or its own path is unknown. */
void relaunchElevated (std::function<void (bool)> onResult);

} // namespace ZovAudio
