// Force-included into every C++ file of a ZOV_SANITIZE build (cmake/Sanitize.cmake).
//
// Outside a debugger JUCE only logs a failed jassert (or a leaked object, which its leak detector
// reports through jassertfalse) and carries on, so a test would pass over it. Here the log line
// naming the file and line is followed by an abort: the process ends, AddressSanitizer prints the
// stack, and ctest counts the test as failed.
#pragma once

#include <cstdlib>
#include <cstring>
#include <sanitizer/common_interface_defs.h>

namespace ZovSanitize
{
// An assertion JUCE trips itself on input the installer must take, told apart by the function
// that called the one asserting (`caller`, a return address), so that our own calls still stop:
// String::fromUTF8 wants valid UTF-8, yet juce::ZipFile hands it every entry name, also the code
// page 437 names older Windows tools write (engine/ZipDirectory reads those on purpose).
inline bool isJuceTrippingItself (const char* file, void* caller)
{
    if (std::strstr (file, "juce_String.cpp") == nullptr)
        return false;

    char function[256] {};
    __sanitizer_symbolize_pc (caller, "%f", function, sizeof (function));
    return std::strstr (function, "ZipFile::ZipEntryHolder::ZipEntryHolder") != nullptr;
}
}   // namespace ZovSanitize

#define JUCE_LOG_CURRENT_ASSERTION                                                    \
    juce::logAssertion (__FILE__, __LINE__);                                          \
    if (! ZovSanitize::isJuceTrippingItself (__FILE__, __builtin_return_address (0))) \
        std::abort();
