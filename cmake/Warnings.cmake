# zov_warnings: the warnings of the installer's own code, as errors. Every target of the
# project's own sources (the core library, the product's table, the executable, the unit tests,
# the Windows platform checks, the benchmark) links it PRIVATE through zov_own_code(); JUCE's
# modules (zov_juce) and GoogleTest reach these targets as system headers, so only the project's
# own files are held to it, and a new warning in one of them stops the build.
#
# The set is JUCE's recommended one (juce::juce_recommended_warning_flags), -Wswitch-enum
# included: a page type, step or outcome that a switch forgets does not build.
add_library(zov_warnings INTERFACE)
target_link_libraries(zov_warnings INTERFACE juce::juce_recommended_warning_flags)
target_compile_options(zov_warnings INTERFACE -Werror)

# The tests' own set: GoogleTest's assertion macros end in an if-else of their own, so
# `if (c) EXPECT_...;` reads to GCC as a dangling else.
add_library(zov_test_warnings INTERFACE)
target_link_libraries(zov_test_warnings INTERFACE zov_warnings)
target_compile_options(zov_test_warnings INTERFACE -Wno-dangling-else)

# usage: zov_own_code(target... [TESTS]): the targets' own sources build with zov_warnings
# (zov_test_warnings with TESTS: sources that use GoogleTest's assertions).
function(zov_own_code)
    cmake_parse_arguments(PARSE_ARGV 0 own "TESTS" "" "")
    set(set zov_warnings)
    if(own_TESTS)
        set(set zov_test_warnings)
    endif()
    foreach(target IN LISTS own_UNPARSED_ARGUMENTS)
        target_link_libraries(${target} PRIVATE ${set})
    endforeach()
endfunction()
