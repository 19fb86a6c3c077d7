# A build for finding faults rather than shipping (preset linux-sanitize): JUCE's assertions and
# leak detector on (a Debug build defines JUCE_DEBUG, which turns on jassert and
# JUCE_CHECK_MEMORY_LEAKS), under AddressSanitizer and UndefinedBehaviorSanitizer.
# UBSan stays recoverable at compile time so that a narrow suppression can work at all; the
# test program's built-in options (tests/SanitizerOptions.cpp) stop it at the first report.
#
# The flags reach JUCE's modules too, though JUCE's own faults are not what this build looks for:
# a fault of the installer's code often shows inside a JUCE function (a size larger than the
# buffer handed to String::fromUTF8, MemoryBlock or Drawable::createFromImageData; a listener,
# timer or component freed while JUCE still calls it), and only instrumented JUCE code reports
# it there. JUCE without them would compile in about two thirds of the time, and hide those.
# Nothing of the Release builds' JUCE could stand in either: the leak detector and the
# assertions of this Debug configuration change JUCE's classes. tools/test.sh builds this tree
# beside the others instead, on the processor time they leave idle.
option(ZOV_SANITIZE "Build with assertions, ASan and UBSan (for the unit tests)" OFF)

if(ZOV_SANITIZE)
    if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
        message(FATAL_ERROR "ZOV_SANITIZE needs CMAKE_BUILD_TYPE=Debug: only that turns JUCE's assertions on")
    endif()

    # Without the vptr check: it probes memory through a pipe, and a test that uses up every file
    # descriptor on purpose (ValueTreeFile, a file that cannot be opened) would make it fail.
    set(zov_sanitize_flags -fsanitize=address,undefined -fno-sanitize=vptr -fno-omit-frame-pointer)
    add_compile_options(${zov_sanitize_flags}
                        "$<$<COMPILE_LANGUAGE:CXX>:-include${CMAKE_CURRENT_LIST_DIR}/sanitize/FailingAssertions.h>")
    add_link_options(${zov_sanitize_flags})
endif()
