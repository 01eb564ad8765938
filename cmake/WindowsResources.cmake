# What Windows is told about the Windows programs: every program carries the manifest, and the program
# also its icon and version (src/shell/program/semox.rc.in). The installer reads product.nsh.

file(STRINGS ${PROJECT_SOURCE_DIR}/src/runtime/settings.h versionLine REGEX "programVersion = ")
string(REGEX MATCH "\"(([0-9]+)\\.([0-9]+)\\.([0-9]+))\"" _ "${versionLine}")
set(SEMOX_VERSION ${CMAKE_MATCH_1}) # as the about box shows it
math(EXPR major ${CMAKE_MATCH_2})
math(EXPR minor ${CMAKE_MATCH_3})
math(EXPR build ${CMAKE_MATCH_4})
set(versionNumbers "${major},${minor},${build},0")
set(versionDotted "${major}.${minor}.${build}.0")
set(product 福委會管理系統)
set(publisher 晟嵐)

set(manifest ${PROJECT_BINARY_DIR}/semox.manifest)
configure_file(${PROJECT_SOURCE_DIR}/src/shell/program/semox.manifest ${manifest} @ONLY)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/manifest.rc CONTENT "1 24 \"${manifest}\"\n")
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/product.nsh
    CONTENT "!define VERSION \"${SEMOX_VERSION}\"\n!define PUBLISHER \"${publisher}\"\n!define NUMBERS \"${versionDotted}\"\n")

function(semox_manifest target)
    target_sources(${target} PRIVATE ${PROJECT_BINARY_DIR}/manifest.rc)
    set_source_files_properties(${PROJECT_BINARY_DIR}/manifest.rc PROPERTIES OBJECT_DEPENDS ${manifest})
endfunction()

# The program: windowed, with the icon that its windows show, drawn by semox_icon.
function(semox_program_resources target)
    set(icon ${CMAKE_CURRENT_BINARY_DIR}/semox.ico)
    configure_file(${PROJECT_SOURCE_DIR}/src/shell/program/semox.rc.in semox.rc @ONLY)
    add_custom_command(OUTPUT ${icon} COMMAND semox_icon ${icon} DEPENDS semox_icon VERBATIM)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/semox.rc PROPERTIES OBJECT_DEPENDS "${icon};${manifest}")
    target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/semox.rc ${icon})
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
endfunction()
