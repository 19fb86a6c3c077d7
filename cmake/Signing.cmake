# Authenticode signing with osslsigncode: the executable after each link, and (on request) the
# payload's Windows binaries before they are embedded. The password stays in its file: it is
# read by osslsigncode and openssl themselves and never appears in a command line or a log.

set(ZOV_SIGN_PKCS12 "" CACHE FILEPATH "Code-signing certificate with its key (PKCS#12); empty: nothing is signed")
set(ZOV_SIGN_PASSWORD_FILE "" CACHE FILEPATH "File whose first line is the password of ZOV_SIGN_PKCS12")
option(ZOV_SIGN_PAYLOAD "Sign the payload's Windows binaries (.exe .dll .vst3 .aaxplugin .clap) before embedding them" OFF)
set(ZOV_SIGN_TIMESTAMP_URL "" CACHE STRING
    "RFC 3161 time-stamp server; keeps signatures valid after the certificate expires (empty: no time stamp)")

set(ZOV_SIGNING OFF)

# usage: zov_sign_payload(<payload-variable>): points the variable at the signed copy.
function(zov_sign_payload payload_var)
    if(NOT ZOV_SIGNING OR NOT ZOV_SIGN_PAYLOAD)
        return()
    endif()
    set(signed "${CMAKE_CURRENT_BINARY_DIR}/payload/Payload-signed.zip")
    add_custom_command(OUTPUT "${signed}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/payload"
        COMMAND Python3::Interpreter "${zov_sign_script}" ${zov_sign_args} --payload "${${payload_var}}" "${signed}"
        DEPENDS "${${payload_var}}" "${zov_sign_script}" "${ZOV_SIGN_PKCS12}" "${ZOV_SIGN_PASSWORD_FILE}"
        COMMENT "Signing the payload's Windows binaries"
        VERBATIM)
    set(${payload_var} "${signed}" PARENT_SCOPE)
endfunction()

# usage: zov_sign_executable(<target> <description>): signs the target's file after each link.
function(zov_sign_executable target description)
    if(NOT ZOV_SIGNING OR NOT WIN32)   # the Linux twin is no Windows binary
        return()
    endif()
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND Python3::Interpreter "${zov_sign_script}" ${zov_sign_args} --description "${description}"
                "$<TARGET_FILE:${target}>"
        COMMENT "Signing $<TARGET_FILE_NAME:${target}>"
        VERBATIM)
endfunction()

if(NOT ZOV_SIGN_PKCS12)
    if(ZOV_SIGN_PAYLOAD)
        message(FATAL_ERROR "ZOV_SIGN_PAYLOAD needs a certificate: set ZOV_SIGN_PKCS12 and ZOV_SIGN_PASSWORD_FILE")
    endif()
    message(STATUS "Code signing: off (no ZOV_SIGN_PKCS12): the installer and its payload are not signed")
    return()
endif()

foreach(option ZOV_SIGN_PKCS12 ZOV_SIGN_PASSWORD_FILE)
    if(NOT ${option} OR NOT EXISTS "${${option}}" OR IS_DIRECTORY "${${option}}")
        message(FATAL_ERROR "  ${option}: \"${${option}}\" is not a file\n")
    endif()
endforeach()

find_program(ZOV_OSSLSIGNCODE osslsigncode)
find_program(ZOV_OPENSSL openssl)
if(NOT ZOV_OSSLSIGNCODE OR NOT ZOV_OPENSSL)
    message(FATAL_ERROR "Code signing needs osslsigncode and openssl (tools/setup-debian.sh installs them)")
endif()

# A wrong password or a damaged file is found here rather than after the whole build.
execute_process(COMMAND "${ZOV_OPENSSL}" pkcs12 -in "${ZOV_SIGN_PKCS12}" -passin "file:${ZOV_SIGN_PASSWORD_FILE}" -noout
                RESULT_VARIABLE zov_p12_result OUTPUT_QUIET ERROR_QUIET)
if(NOT zov_p12_result EQUAL 0)
    message(FATAL_ERROR "  ZOV_SIGN_PKCS12: ${ZOV_SIGN_PKCS12} cannot be opened with the password in ZOV_SIGN_PASSWORD_FILE (wrong password, or not a PKCS#12 file)\n")
endif()

set(ZOV_SIGNING ON)
set(zov_sign_script "${CMAKE_CURRENT_SOURCE_DIR}/tools/sign_windows_binary.py")
set(zov_sign_args --osslsigncode "${ZOV_OSSLSIGNCODE}" --pkcs12 "${ZOV_SIGN_PKCS12}"
                  --password-file "${ZOV_SIGN_PASSWORD_FILE}")
if(ZOV_SIGN_TIMESTAMP_URL)
    list(APPEND zov_sign_args --timestamp "${ZOV_SIGN_TIMESTAMP_URL}")
endif()
message(STATUS "Code signing: on, with ${ZOV_SIGN_PKCS12}; payload binaries ${ZOV_SIGN_PAYLOAD}")

