#pragma once

#include "../ui/PageContext.h"

namespace ZovAudio
{

/** The pages' questions answered by this system (the platform) and the installation's rules
    (the engine), asked anew at each call. */
Installer::PageContext::Answers pageAnswers();

}   // namespace ZovAudio
