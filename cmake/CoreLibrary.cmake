# zov_core: the installer's own code (with the Roboto faces), shared by the executable, the unit
# tests, the Windows platform checks and the benchmark.
#
# Every source of platform/, model/, engine/, framework/, ui/ (with its rooms ui/pages/ and
# ui/controls/) and app/: app/Main.cpp alone
# belongs to the executable, and app/InstallerIdentity.cpp, which spells the names the maker's
# inputs give, to zov_product (cmake/Resources.cmake). Compiled once per toolchain: the code
# reads the maker's inputs only through zov_product's table and names, whose header is the same
# for every product. So another build tree of the same toolchain and settings (the test
# product's installers) links the library this tree made (ZOV_CORE_LIBRARY, with
# ZOV_JUCE_LIBRARY) and compiles only its own zov_product and app/Main.cpp.

file(GLOB zov_sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/platform/*.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/model/*.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/engine/*.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/framework/*.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/ui/pages/*.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/ui/controls/*.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/app/*.cpp)
list(FILTER zov_sources EXCLUDE REGEX "/app/(Main|InstallerIdentity)\\.cpp$")
# The platform seam: the real Win32 side (files ending in Win32) for Windows, the stand-in
# (files ending in Linux) everywhere else.
if(WIN32)
    list(FILTER zov_sources EXCLUDE REGEX "/platform/[A-Za-z]*Linux\\.cpp$")
else()
    list(FILTER zov_sources EXCLUDE REGEX "/platform/[A-Za-z]*Win32\\.cpp$")
endif()

set(ZOV_CORE_LIBRARY "" CACHE FILEPATH
    "A libzov_core.a made by a build of the same toolchain and settings, linked instead of compiling the installer's code")

if(ZOV_CORE_LIBRARY)
    add_library(zov_core STATIC IMPORTED)
    set_target_properties(zov_core PROPERTIES IMPORTED_LOCATION "${ZOV_CORE_LIBRARY}")
    set(zov_core_usage INTERFACE)
else()
    add_library(zov_core STATIC ${zov_sources} ${ZOV_FONT_SOURCES} "${ZOV_GENERATED_DIR}/BinaryData.h")
    zov_own_code(zov_core)
    set(zov_core_usage PUBLIC)
endif()

target_include_directories(zov_core ${zov_core_usage}
    ${CMAKE_CURRENT_SOURCE_DIR}
    ${ZOV_GENERATED_DIR})

target_link_libraries(zov_core ${zov_core_usage} zov_juce zov_product)

# Many small sources through the same heavy headers (JUCE's, GoogleTest's): compiled a batch of
# them a translation unit, the headers are read and their inline code compiled once a batch
# instead of once a file, which halves what the installer's code and the unit tests cost to
# build. The Linux presets turn it on; the Windows executable, which ships, is compiled file by
# file (and with it each source alone, as it must compile).
option(ZOV_UNITY_BUILD "Compile the installer's code and the unit tests in batches of sources" OFF)
set(ZOV_UNITY_BATCH_SIZE 8 CACHE STRING "Sources a translation unit when ZOV_UNITY_BUILD is on")
if(ZOV_UNITY_BUILD AND NOT ZOV_CORE_LIBRARY)
    set_target_properties(zov_core PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ZOV_UNITY_BATCH_SIZE})
endif()
