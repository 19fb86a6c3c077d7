// The twin: a signal handler on a stack of its own for the installing thread, so that a stack
// overflow there is reported too; other threads report on their own stacks.
#include "CrashHandler.h"
#include "Platform.h"

#include <atomic>
#include <csignal>
#include <exception>
#include <unistd.h>
#include <vector>

namespace ZovAudio::CrashHandler
{

namespace
{
    Report reportToCall = nullptr;
    std::atomic<bool> claimed { false };

    [[noreturn]] void reportAndEnd()
    {
        // The first fault reports; any other waits for the end it brings.
        if (! claimed.exchange (true))
            reportToCall (Platform::get().getStackBacktrace());
        else
            for (;;)
                pause();

        ::kill (getpid(), SIGKILL);
        std::abort();
    }

    void onSignal (int) { reportAndEnd(); }
}

void install (Report report)
{
    reportToCall = report;

    static std::vector<char> ownStack (256 * 1024);
    stack_t alternate {};
    alternate.ss_sp = ownStack.data();
    alternate.ss_size = ownStack.size();
    sigaltstack (&alternate, nullptr);

    struct sigaction action = {};
    action.sa_handler = onSignal;
    action.sa_flags = SA_ONSTACK;
    sigemptyset (&action.sa_mask);

    for (auto signal : { SIGFPE, SIGILL, SIGSEGV, SIGBUS, SIGABRT, SIGSYS })
        sigaction (signal, &action, nullptr);

    std::set_terminate ([] { reportAndEnd(); });
}

}   // namespace ZovAudio::CrashHandler
