# The Windows executable ships without debug information: after each link it moves into a file
# of its own beside the executable (<name>.debug), which the executable names in its
# .gnu_debuglink section. addr2line and gdb read that file to resolve the "module + offset"
# frames of a crash log from this very build.

# usage: zov_split_debug_info(<target>): call it before zov_sign_executable, which must sign
# the stripped file.
function(zov_split_debug_info target)
    if(NOT WIN32)   # the Linux twin is built for the tests, not shipped
        return()
    endif()
    if(NOT CMAKE_OBJCOPY)
        message(FATAL_ERROR "No objcopy for the target (binutils-mingw-w64-x86-64): the executable cannot be stripped")
    endif()
    set(exe "$<TARGET_FILE:${target}>")
    set(debug "$<TARGET_FILE_DIR:${target}>/$<TARGET_FILE_BASE_NAME:${target}>.debug")
    # objcopy keeps the link's file alignment (sections on page boundaries in the file too).
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND "${CMAKE_OBJCOPY}" --only-keep-debug "${exe}" "${debug}"
        COMMAND "${CMAKE_OBJCOPY}" --strip-all "--add-gnu-debuglink=${debug}" "${exe}"
        COMMENT "Moving the debug information of $<TARGET_FILE_NAME:${target}> into $<TARGET_FILE_BASE_NAME:${target}>.debug"
        VERBATIM)
endfunction()
