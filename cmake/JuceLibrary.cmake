# zov_juce: JUCE's modules (Debian's juce-modules-source), compiled once into a library of their
# own with the settings every target of the installer shares, and the system libraries JUCE
# needs.
#
# Nothing in JUCE's modules depends on the maker's inputs, so another build tree of the same
# toolchain (the test product's installer) links the library this tree made instead of
# compiling JUCE again (ZOV_JUCE_LIBRARY).

# Debian's JUCE: the config lives on the build host, also when cross-compiling.
find_package(JUCE 7.0.5 EXACT CONFIG REQUIRED
             PATHS /usr/lib/x86_64-linux-gnu/cmake NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)

# Debian's JUCE has no bundled zlib, libpng or libjpeg: link the system's (or, for Windows,
# the static ones that tools/build-win-deps.sh makes).
if(WIN32)
    set(ZLIB_USE_STATIC_LIBS ON)
endif()
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)

set(ZOV_JUCE_LIBRARY "" CACHE FILEPATH
    "A libzov_juce.a made by a build of the same toolchain and settings, linked instead of compiling JUCE")
set(zov_juce_modules juce_core juce_events juce_data_structures juce_graphics juce_gui_basics juce_gui_extra juce_opengl)

if(ZOV_JUCE_LIBRARY)
    add_library(zov_juce STATIC IMPORTED)
    set_target_properties(zov_juce PROPERTIES IMPORTED_LOCATION "${ZOV_JUCE_LIBRARY}")

    # The modules' headers and settings without their sources.
    foreach(module IN LISTS zov_juce_modules)
        target_include_directories(zov_juce SYSTEM INTERFACE $<TARGET_PROPERTY:juce::${module},INTERFACE_INCLUDE_DIRECTORIES>)
        target_compile_definitions(zov_juce INTERFACE $<TARGET_PROPERTY:juce::${module},INTERFACE_COMPILE_DEFINITIONS>)
    endforeach()

    set(zov_juce_usage INTERFACE)
else()
    add_library(zov_juce STATIC)
    list(TRANSFORM zov_juce_modules PREPEND "juce::" OUTPUT_VARIABLE zov_juce_targets)
    target_link_libraries(zov_juce PRIVATE ${zov_juce_targets})

    # Users of the library see JUCE's headers and module settings as the library itself does, the
    # headers as system headers: their warnings are JUCE's, not the user's (cmake/Warnings.cmake).
    target_include_directories(zov_juce SYSTEM INTERFACE $<TARGET_PROPERTY:zov_juce,INCLUDE_DIRECTORIES>)
    # JUCE's own code is not the project's to mend: its warnings stay out of the build's log.
    target_compile_options(zov_juce PRIVATE -w)
    target_compile_definitions(zov_juce INTERFACE $<TARGET_PROPERTY:zov_juce,COMPILE_DEFINITIONS>)
    set(zov_juce_usage PUBLIC)
endif()

target_compile_definitions(zov_juce ${zov_juce_usage}
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_INCLUDE_ZLIB_CODE=0
    JUCE_INCLUDE_PNGLIB_CODE=0
    JUCE_INCLUDE_JPEGLIB_CODE=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_STANDALONE_APPLICATION=1)
target_link_libraries(zov_juce ${zov_juce_usage} PNG::PNG JPEG::JPEG ZLIB::ZLIB)
if(WIN32)
    # The Windows executable is downloaded, so its code is optimised for size. JUCE's recommended
    # flags would put -O3 after every option given here: the Windows build does without them.
    target_compile_options(zov_juce ${zov_juce_usage} $<$<CONFIG:Release>:-Os>)
else()
    target_link_libraries(zov_juce ${zov_juce_usage} juce::juce_recommended_config_flags)
endif()

if(WIN32)
    # A section for each function and datum, so that the executable's link keeps only what is used.
    target_compile_options(zov_juce ${zov_juce_usage} -ffunction-sections -fdata-sections)
    # MinGW's windows.h hides libjpeg's 'boolean' from JUCE's JPEG loader: see cmake/shim-win.
    target_include_directories(zov_juce SYSTEM BEFORE ${zov_juce_usage} ${CMAKE_CURRENT_SOURCE_DIR}/cmake/shim-win)
    # What JUCE's modules ask for under MinGW (so the imported library needs no module target),
    # and the Restart Manager and the shell for the installer's own calls.
    target_compile_options(zov_juce ${zov_juce_usage} -Wa,-mbig-obj)
    target_link_libraries(zov_juce ${zov_juce_usage}
        uuid wsock32 wininet version ole32 ws2_32 oleaut32 imm32 comdlg32 shlwapi rpcrt4 winmm dxgi opengl32
        shell32 advapi32 rstrtmgr)
endif()
