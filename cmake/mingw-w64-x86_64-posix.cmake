# CMake toolchain file: cross-compile for 64-bit Windows with Debian's MinGW-w64 (x86_64-w64-mingw32).
#
# Uses the POSIX thread model compilers (x86_64-w64-mingw32-gcc-posix / -g++-posix): with GCC 12 the
# win32 thread model has no std::mutex / std::thread, which JUCE needs.
# Debian packages: g++-mingw-w64-x86-64-posix, binutils-mingw-w64-x86-64, libz-mingw-w64-dev.
#
# Static libpng/libjpeg built by tools/build-win-deps.sh live in WIN_DEPS_PREFIX, which is searched
# together with the MinGW sysroot. Override with -DWIN_DEPS_PREFIX=/path/to/prefix.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MINGW_TRIPLET x86_64-w64-mingw32)
set(MINGW_SYSROOT /usr/${MINGW_TRIPLET})

set(CMAKE_C_COMPILER   /usr/bin/${MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER /usr/bin/${MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER  /usr/bin/${MINGW_TRIPLET}-windres)
# gcc-ar/gcc-ranlib wrappers understand LTO objects as well as plain ones.
set(CMAKE_AR     /usr/bin/${MINGW_TRIPLET}-gcc-ar-posix     CACHE FILEPATH "MinGW archiver")
set(CMAKE_RANLIB /usr/bin/${MINGW_TRIPLET}-gcc-ranlib-posix CACHE FILEPATH "MinGW ranlib")

# Prefix holding the static Windows dependencies (libpng, libjpeg-turbo).
set(WIN_DEPS_PREFIX "${CMAKE_CURRENT_LIST_DIR}/../build/deps/mingw64"
    CACHE PATH "Prefix with static MinGW builds of libpng and libjpeg-turbo")
get_filename_component(_win_deps_prefix_abs "${WIN_DEPS_PREFIX}" ABSOLUTE)

# try_compile() projects re-read this file without the main project's cache: pass the value on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES WIN_DEPS_PREFIX)

set(CMAKE_FIND_ROOT_PATH ${MINGW_SYSROOT} ${_win_deps_prefix_abs})
unset(_win_deps_prefix_abs)

# Host programs (juceaide, awk, ...) come from the build machine; everything else from the target roots.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
