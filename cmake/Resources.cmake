# Generates the named-resource tables compiled into the installer: the product's resources
# (manifest, artwork, licence, icon, payload chunks) and the four Roboto faces; and, at
# configure, the header of the folder rules (FolderRules.h from model/FolderRules.json).
#
# zov_product: what the maker's inputs change (the product's table and the installer's names).
# ZOV_FONT_SOURCES: the faces' table, the same for every product (compiled into zov_core); the
# faces are stored compressed (ui/Typefaces.cpp inflates them).

# ZOV_GENERATED_DIR, ZOV_RESOURCE_NAMES and zov_resource_file() come from MakerInputs.cmake.


# The folder rules (model/FolderRules.json) as the installer's C++ reads them, FolderRules.h; the
# configure step's checks below read the same file through tools/folder_rules.py.
execute_process(
    COMMAND "${Python3_EXECUTABLE}" "${CMAKE_CURRENT_SOURCE_DIR}/tools/folder_rules.py" "${ZOV_GENERATED_DIR}/FolderRules.h"
    RESULT_VARIABLE zov_folder_rules_refused
    ERROR_VARIABLE zov_folder_rules_problems)
if(zov_folder_rules_refused)
    message(FATAL_ERROR "model/FolderRules.json cannot be read:\n${zov_folder_rules_problems}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/model/FolderRules.json" "${CMAKE_CURRENT_SOURCE_DIR}/tools/folder_rules.py")

# A manifest that would install outside the product is refused before anything is built.
execute_process(
    COMMAND "${Python3_EXECUTABLE}" "${CMAKE_CURRENT_SOURCE_DIR}/tools/check_manifest.py" "${ZOV_MANIFEST}"
            --scope "${ZOV_INSTALL_SCOPE}"
    RESULT_VARIABLE zov_manifest_refused
    OUTPUT_VARIABLE zov_manifest_warnings
    ERROR_VARIABLE zov_manifest_problems)
if(zov_manifest_refused)
    message(FATAL_ERROR "The manifest cannot be built into an installer:\n${zov_manifest_problems}")
endif()
if(zov_manifest_warnings)
    message(WARNING "${zov_manifest_warnings}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${ZOV_MANIFEST}")

if(ZOV_PAYLOAD_ZIP)
    set(zov_payload "${ZOV_PAYLOAD_ZIP}")
else()
    set(zov_payload "${CMAKE_CURRENT_BINARY_DIR}/payload/Payload.zip")
    add_custom_command(OUTPUT "${zov_payload}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/payload"
        COMMAND Python3::Interpreter "${CMAKE_CURRENT_SOURCE_DIR}/tools/make_sample_payload.py" "${zov_payload}"
        DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tools/make_sample_payload.py"
        COMMENT "Making the sample payload"
        VERBATIM)
endif()

zov_sign_payload(zov_payload)

# What each nested archive unpacks to, counted here so that the installer can check the free
# space before it writes without inflating anything.
set(zov_payload_sizes "${ZOV_GENERATED_DIR}/PayloadSizes.txt")
add_custom_command(OUTPUT "${zov_payload_sizes}"
    COMMAND Python3::Interpreter "${CMAKE_CURRENT_SOURCE_DIR}/tools/payload_sizes.py" "${zov_payload}" "${zov_payload_sizes}"
    DEPENDS "${zov_payload}" "${CMAKE_CURRENT_SOURCE_DIR}/tools/payload_sizes.py"
    COMMENT "Counting what the payload's nested archives unpack to"
    VERBATIM)

# Table order: the resource table of the installer, payload chunks last.
set(zov_resource_files "${ZOV_MANIFEST}::Manifest.xml")
foreach(name IN LISTS ZOV_RESOURCE_NAMES)
    zov_resource_file("${name}" path)
    list(APPEND zov_resource_files "${path}")
endforeach()
list(APPEND zov_resource_files "${zov_payload_sizes}::PayloadSizes.txt")

set(zov_resource_deps "${ZOV_MANIFEST}" "${zov_payload}")
foreach(entry IN LISTS zov_resource_files)
    string(REGEX REPLACE "::.*$" "" path "${entry}")
    list(APPEND zov_resource_deps "${path}")
endforeach()

set(zov_gen "${CMAKE_CURRENT_SOURCE_DIR}/tools/gen_resources.py")

add_custom_command(
    OUTPUT "${ZOV_GENERATED_DIR}/BinaryData.h" "${ZOV_GENERATED_DIR}/BinaryData.cpp"
    COMMAND Python3::Interpreter "${zov_gen}" --namespace BinaryData --basename BinaryData
            --out-dir "${ZOV_GENERATED_DIR}" --payload "${zov_payload}" --chunk-size ${ZOV_CHUNK_SIZE}
            ${zov_resource_files}
    DEPENDS ${zov_resource_deps} "${zov_gen}"
    COMMENT "Generating the resource table"
    VERBATIM)

set(zov_font_dir "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF")
set(zov_fonts "${zov_font_dir}/Roboto-Bold.ttf" "${zov_font_dir}/Roboto-Light.ttf"
              "${zov_font_dir}/Roboto-Medium.ttf" "${zov_font_dir}/Roboto-Regular.ttf")
foreach(font IN LISTS zov_fonts)
    if(NOT EXISTS "${font}")
        message(FATAL_ERROR "${font} is missing: install Debian's fonts-roboto-unhinted")
    endif()
endforeach()

add_custom_command(
    OUTPUT "${ZOV_GENERATED_DIR}/InstallerFonts.h" "${ZOV_GENERATED_DIR}/InstallerFonts.cpp"
    COMMAND Python3::Interpreter "${zov_gen}" --namespace InstallerFonts --basename InstallerFonts
            --out-dir "${ZOV_GENERATED_DIR}" --zlib ${zov_fonts}
    DEPENDS ${zov_fonts} "${zov_gen}"
    COMMENT "Generating the font table"
    VERBATIM)

set(ZOV_FONT_SOURCES "${ZOV_GENERATED_DIR}/InstallerFonts.h" "${ZOV_GENERATED_DIR}/InstallerFonts.cpp")

# The table's header declares what every product has (no sizes, no chunks): the code that reads
# it does not follow the maker's files. The names the installer goes by come with the table.
add_library(zov_product STATIC
    "${ZOV_GENERATED_DIR}/BinaryData.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/app/InstallerIdentity.cpp")
target_include_directories(zov_product PUBLIC "${ZOV_GENERATED_DIR}")
target_link_libraries(zov_product PRIVATE zov_juce)
zov_own_code(zov_product)
