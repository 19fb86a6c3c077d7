# The checks: the Win32 side of the platform layer as a Windows program of its own (tests/win,
# built by the Windows build and run under Wine by the Linux build), and the unit tests with the
# end-to-end checks that ctest runs (tests/, declared there with zov_add_check).

# Where wine.prefix_templates leaves the settled prefixes that the checks under Wine copy.
set(ZOV_WINE_TEMPLATES_DIR "${CMAKE_BINARY_DIR}/wine-templates")

# Declares a check that ctest runs: a program with its arguments (COMMAND comes last), and
# around it
#   TIMEOUT seconds             how long it may take before ctest stops it;
#   COST seconds                its usual time, roughly: ctest starts the longest checks first,
#                               so that none starts late and runs alone at the end;
#   UNDER_WINE                  it starts from a copy of its own of a settled Wine prefix
#                               (tests/lib/wine.sh), which the fixture wine.prefix_templates makes;
#   FIXTURES_SETUP names...     it makes what the checks that require these names need;
#   FIXTURES_REQUIRED names...  it needs what those checks make (ctest runs them first);
#   ENVIRONMENT VAR=value...    set for it alone.
# A check that shows a window starts its own virtual screen (tests/lib/xvfb.sh): the X server
# picks a free display, so nothing about screens is declared here.
# usage: zov_add_check(NAME [TIMEOUT s] [COST s] [UNDER_WINE] [FIXTURES_SETUP ...]
#                      [FIXTURES_REQUIRED ...] [ENVIRONMENT ...] COMMAND program args...)
function(zov_add_check name)
    cmake_parse_arguments(PARSE_ARGV 1 check "UNDER_WINE" "TIMEOUT;COST"
                          "FIXTURES_SETUP;FIXTURES_REQUIRED;ENVIRONMENT;COMMAND")
    if(check_UNPARSED_ARGUMENTS OR NOT check_COMMAND)
        message(FATAL_ERROR "zov_add_check(${name}): no COMMAND, or words it does not know: ${check_UNPARSED_ARGUMENTS}")
    endif()
    add_test(NAME ${name} COMMAND ${check_COMMAND})
    if(check_UNDER_WINE)
        list(APPEND check_FIXTURES_REQUIRED wine_prefix)
        list(APPEND check_ENVIRONMENT "ZOV_WINE_TEMPLATES=${ZOV_WINE_TEMPLATES_DIR}")
    endif()
    foreach(property TIMEOUT COST FIXTURES_SETUP FIXTURES_REQUIRED ENVIRONMENT)
        if(DEFINED check_${property})
            set_property(TEST ${name} PROPERTY ${property} ${check_${property}})
        endif()
    endforeach()
endfunction()

option(ZOV_BUILD_WINDOWS_CHECKS "Build the Windows platform checks (tests/win)" ON)
if(WIN32 AND ZOV_BUILD_WINDOWS_CHECKS)
    add_subdirectory(tests/win)
endif()

if(ZOV_BUILD_TESTS AND NOT CMAKE_CROSSCOMPILING)
    enable_testing()
    add_subdirectory(tests)
endif()
