// The sanitizers' settings, built into the test program of a ZOV_SANITIZE build so that ctest,
// the on-screen runner and a run by hand behave alike (ASAN_OPTIONS and UBSAN_OPTIONS still win).
#if defined(__SANITIZE_ADDRESS__)

// An abort (a failed jassert, see cmake/sanitize/FailingAssertions.h) is reported with its stack.
extern "C" const char* __asan_default_options()
{
    return "handle_abort=1";
}

// The first undefined behaviour ends the test, with the stack that led to it; what JUCE does
// itself is suppressed in the file, each line with its reason.
extern "C" const char* __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1:suppressions=\"" ZOV_SOURCE_DIR "/cmake/sanitize/ubsan.supp\"";
}

#endif
