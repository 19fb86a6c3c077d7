# The maker's inputs: which product the installer carries and what it looks like. Checked at
# configure time, so a wrong file stops the build before anything is compiled.
#
# Sets ZOV_INSTALLER_NAME_USED, ZOV_COMPANY_NAME_USED, ZOV_INSTALLER_VERSION and writes
# ${ZOV_GENERATED_DIR}/InstallerIdentityValues.h; zov_resource_file() picks each artwork file.

set(ZOV_RESOURCES_DIR "" CACHE PATH
    "Folder with the maker's own artwork and licence, named as in resources/ (missing files come from resources/)")
set(ZOV_INSTALLER_NAME "" CACHE STRING
    "Name of the installer: executable, window title, folders (empty: the manifest's AppName + \" Installer\")")
set(ZOV_COMPANY_NAME "" CACHE STRING
    "Company folder of the installer's own files (empty: the manifest's CompanyName)")

set(ZOV_INSTALL_SCOPE "machine" CACHE STRING
    "For whom the product installs: machine (everyone, with administrator rights), user (the current user alone, without), or both (the user chooses)")
set_property(CACHE ZOV_INSTALL_SCOPE PROPERTY STRINGS machine user both)
if(NOT ZOV_INSTALL_SCOPE MATCHES "^(machine|user|both)$")
    message(FATAL_ERROR "  ZOV_INSTALL_SCOPE: \"${ZOV_INSTALL_SCOPE}\" is none of machine, user, both\n")
endif()

set(ZOV_GENERATED_DIR "${CMAKE_CURRENT_BINARY_DIR}/generated")
set(zov_res "${CMAKE_CURRENT_SOURCE_DIR}/resources")

if(ZOV_RESOURCES_DIR AND NOT IS_DIRECTORY "${ZOV_RESOURCES_DIR}")
    message(FATAL_ERROR "  ZOV_RESOURCES_DIR: ${ZOV_RESOURCES_DIR} is not a folder\n")
endif()

# The file of that name from ZOV_RESOURCES_DIR when it has one, else the shipped one.
function(zov_resource_file name out)
    if(ZOV_RESOURCES_DIR AND EXISTS "${ZOV_RESOURCES_DIR}/${name}")
        set(${out} "${ZOV_RESOURCES_DIR}/${name}" PARENT_SCOPE)
    else()
        set(${out} "${zov_res}/${name}" PARENT_SCOPE)
    endif()
endfunction()

set(ZOV_RESOURCE_NAMES
    BackgroundGradient.png Close_Hover.svg Close_Normal.svg EULA.pdf "Icon check.svg"
    "Icon error-outline.svg" Installer_Icon_1024.png registry.ico WindowsSecurityIcon.svg)

set(zov_checked_files "${ZOV_MANIFEST}")
set(zov_check_args --manifest "${ZOV_MANIFEST}")
if(ZOV_PAYLOAD_ZIP)
    list(APPEND zov_check_args --payload "${ZOV_PAYLOAD_ZIP}")
    list(APPEND zov_checked_files "${ZOV_PAYLOAD_ZIP}")
endif()
foreach(name IN LISTS ZOV_RESOURCE_NAMES)
    zov_resource_file("${name}" path)
    list(APPEND zov_check_args "${path}")
    list(APPEND zov_checked_files "${path}")
endforeach()

file(MAKE_DIRECTORY "${ZOV_GENERATED_DIR}")
execute_process(
    COMMAND "${Python3_EXECUTABLE}" "${CMAKE_CURRENT_SOURCE_DIR}/tools/check_maker_inputs.py"
            ${zov_check_args} --cmake-out "${ZOV_GENERATED_DIR}/manifest_identity.cmake"
    RESULT_VARIABLE zov_check_result
    ERROR_VARIABLE zov_check_errors)
if(NOT zov_check_result EQUAL 0)
    # Indented lines are shown as they are, not re-wrapped: a path stays whole.
    string(STRIP "${zov_check_errors}" zov_check_errors)
    string(REPLACE "\n" "\n  " zov_check_errors "${zov_check_errors}")
    message(FATAL_ERROR "The installer's inputs have problems:\n  ${zov_check_errors}\n")
endif()
# Changing one of them reconfigures, so the checks and the names follow.
foreach(path IN LISTS zov_checked_files)
    if(EXISTS "${path}")
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${path}")
    endif()
endforeach()
include("${ZOV_GENERATED_DIR}/manifest_identity.cmake")

set(ZOV_INSTALLER_NAME_USED "${ZOV_INSTALLER_NAME}")
if(NOT ZOV_INSTALLER_NAME_USED)
    set(ZOV_INSTALLER_NAME_USED "${ZOV_MANIFEST_APP_NAME} Installer")
endif()
set(ZOV_COMPANY_NAME_USED "${ZOV_COMPANY_NAME}")
if(NOT ZOV_COMPANY_NAME_USED)
    set(ZOV_COMPANY_NAME_USED "${ZOV_MANIFEST_COMPANY_NAME}")
endif()
foreach(option ZOV_INSTALLER_NAME_USED ZOV_COMPANY_NAME_USED)
    if("${${option}}" MATCHES "[\\\\/:*?\"<>|]")
        message(FATAL_ERROR "Installer name \"${${option}}\" holds a character that Windows file names cannot (\\ / : * ? \" < > |)")
    endif()
endforeach()

# The version resource and the application manifest take up to four numbers of at most 65535
# (Windows does not start an executable whose manifest has more): AppVersion when it is such,
# else the project's, which keeps a maker's build working.
if(NOT ZOV_MANIFEST_RESOURCE_VERSION_PROBLEM)
    set(ZOV_INSTALLER_VERSION "${ZOV_MANIFEST_RESOURCE_VERSION}")
else()
    set(ZOV_INSTALLER_VERSION "${PROJECT_VERSION}")
    message(WARNING "AppVersion \"${ZOV_MANIFEST_APP_VERSION}\" ${ZOV_MANIFEST_RESOURCE_VERSION_PROBLEM}, and the "
                    "executable's version resource and application manifest hold up to four numbers of at most "
                    "65535: they take version ${PROJECT_VERSION} instead. The installer still shows and records "
                    "AppVersion as written.")
endif()

message(STATUS "Installer: \"${ZOV_INSTALLER_NAME_USED}\" by \"${ZOV_COMPANY_NAME_USED}\", version ${ZOV_INSTALLER_VERSION}")
configure_file("${CMAKE_CURRENT_SOURCE_DIR}/cmake/InstallerIdentityValues.h.in"
               "${ZOV_GENERATED_DIR}/InstallerIdentityValues.h" @ONLY)
