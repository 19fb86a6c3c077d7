// Win32: the faulting thread hands its context to a reporter thread made in advance and waits
// for the process to end. A stack overflow is taken by a vectored handler, which runs first and
// needs little of the little stack left (the unhandled-exception filter runs only after the
// system's search of every frame); every other fault by the unhandled-exception filter, the one
// place a fault is known to be handled by nobody. The reporter walks the faulting thread's stack
// from its context (the unwind data of each module) and ends the process itself.
#include "CrashHandler.h"

#include <windows.h>

#include <exception>

namespace ZovAudio::CrashHandler
{

namespace
{
    constexpr DWORD exitCodeOfUncaughtException = 3;   // as abort ends
    constexpr DWORD reportTimeoutMs = 30000;
    constexpr int framesAtMost = 64;

    Report reportToCall = nullptr;
    HANDLE faultSignalled = nullptr, reporter = nullptr;
    volatile LONG claimed = 0;

    // Set by the faulting thread before it wakes the reporter.
    CONTEXT faultContext;
    DWORD faultCode = 0;
    DWORD64 stackLow = 0, stackHigh = 0;

    juce::String frameText (DWORD64 address)
    {
        HMODULE module = nullptr;
        WCHAR name[MAX_PATH] = {};

        if (GetModuleHandleExW (GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                (LPCWSTR) address, &module)
            && module != nullptr && (DWORD64) module <= address && GetModuleFileNameW (module, name, MAX_PATH) > 0)
            return juce::File (juce::String (name)).getFileName() + " + 0x" + juce::String::toHexString ((juce::int64) (address - (DWORD64) module));

        return "0x" + juce::String::toHexString ((juce::int64) address);
    }

    // The frames from the faulting instruction outwards, read from the stack the context names
    // and never beyond that thread's own stack.
    juce::String framesFrom (CONTEXT context)
    {
        juce::String frames;

        for (int i = 0; i < framesAtMost && context.Rip != 0; ++i)
        {
            frames << i << ": " << frameText (context.Rip) << "\n";

            if (context.Rsp < stackLow || context.Rsp + 8 > stackHigh)
                break;

            DWORD64 imageBase = 0;

            if (auto* function = RtlLookupFunctionEntry (context.Rip, &imageBase, nullptr))
            {
                void* handlerData = nullptr;
                DWORD64 establisherFrame = 0;
                RtlVirtualUnwind (UNW_FLAG_NHANDLER, imageBase, context.Rip, function, &context, &handlerData,
                                  &establisherFrame, nullptr);
            }
            else
            {
                // A function without unwind data (a leaf): its return address is on top.
                context.Rip = *reinterpret_cast<const DWORD64*> (context.Rsp);
                context.Rsp += 8;
            }
        }

        return frames;
    }

    DWORD WINAPI reportWhenSignalled (void*)
    {
        WaitForSingleObject (faultSignalled, INFINITE);
        reportToCall (framesFrom (faultContext));
        TerminateProcess (GetCurrentProcess(), faultCode);
        return 0;
    }

    // On the faulting thread, with as little stack as possible.
    [[noreturn]] void endWith (const CONTEXT& context, DWORD code)
    {
        // The first fault reports; any other waits for the end it brings.
        if (InterlockedCompareExchange (&claimed, 1, 0) == 0)
        {
            // GCC 12 takes MinGW's gs-relative read in NtCurrentTeb for an access to an empty array.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
            auto* tib = reinterpret_cast<NT_TIB*> (NtCurrentTeb());
#pragma GCC diagnostic pop
            stackLow = (DWORD64) tib->StackLimit;
            stackHigh = (DWORD64) tib->StackBase;
            faultContext = context;
            faultCode = code;
            SetEvent (faultSignalled);
        }

        WaitForSingleObject (reporter, reportTimeoutMs);
        TerminateProcess (GetCurrentProcess(), code);
        for (;;)
            Sleep (INFINITE);
    }

    LONG WINAPI onStackOverflow (EXCEPTION_POINTERS* fault)
    {
        if (fault->ExceptionRecord->ExceptionCode == EXCEPTION_STACK_OVERFLOW)
            endWith (*fault->ContextRecord, EXCEPTION_STACK_OVERFLOW);

        return EXCEPTION_CONTINUE_SEARCH;
    }

    LONG WINAPI onUnhandledFault (EXCEPTION_POINTERS* fault)
    {
        endWith (*fault->ContextRecord, fault->ExceptionRecord->ExceptionCode);
    }

    [[noreturn]] void onUncaughtException()
    {
        CONTEXT context {};
        RtlCaptureContext (&context);
        endWith (context, exitCodeOfUncaughtException);
    }
}

void install (Report report)
{
    reportToCall = report;

    if (reporter == nullptr)
    {
        faultSignalled = CreateEventW (nullptr, TRUE, FALSE, nullptr);
        reporter = CreateThread (nullptr, 1024 * 1024, reportWhenSignalled, nullptr, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    }

    // More room for the handlers on this thread; the handler of every thread needs little.
    ULONG guarantee = 64 * 1024;
    SetThreadStackGuarantee (&guarantee);

    AddVectoredExceptionHandler (1, onStackOverflow);
    SetUnhandledExceptionFilter (onUnhandledFault);
    std::set_terminate (onUncaughtException);
}

}   // namespace ZovAudio::CrashHandler
