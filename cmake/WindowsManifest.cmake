# The executable's Windows application manifest: per-monitor DPI awareness (PerMonitorV2), long
# paths, started as the user is. Written into the build tree and embedded by the resource
# compiler as RT_MANIFEST resource 1.
# usage: zov_embed_windows_manifest(TARGET)

function(zov_embed_windows_manifest target)
    string(REGEX REPLACE "[^A-Za-z0-9]" "" company "${ZOV_COMPANY_NAME_USED}")
    string(REGEX REPLACE "[^A-Za-z0-9]" "" product "${ZOV_INSTALLER_NAME_USED}")
    set(ZOV_MANIFEST_ASSEMBLY_NAME "${company}.${product}")

    # Four numbers, as the loader wants them.
    string(REPLACE "." ";" parts "${ZOV_INSTALLER_VERSION}")
    list(LENGTH parts count)
    while(count LESS 4)
        list(APPEND parts 0)
        math(EXPR count "${count} + 1")
    endwhile()
    list(JOIN parts "." ZOV_MANIFEST_ASSEMBLY_VERSION)

    set(ZOV_MANIFEST_FILE "${CMAKE_CURRENT_BINARY_DIR}/InstallerManifest.xml")
    configure_file("${CMAKE_CURRENT_SOURCE_DIR}/cmake/InstallerManifest.xml.in" "${ZOV_MANIFEST_FILE}" @ONLY)
    configure_file("${CMAKE_CURRENT_SOURCE_DIR}/cmake/InstallerManifest.rc.in"
                   "${CMAKE_CURRENT_BINARY_DIR}/InstallerManifest.rc" @ONLY)
    target_sources(${target} PRIVATE "${CMAKE_CURRENT_BINARY_DIR}/InstallerManifest.rc")
    set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/InstallerManifest.rc"
                                PROPERTIES OBJECT_DEPENDS "${ZOV_MANIFEST_FILE}")
endfunction()
