# How a folder becomes a target. Code without windows gets the "core" precompiled header and no way
# to Qt's widgets; code with windows gets the "widgets" one.

function(semox_precompiled name)
    cmake_parse_arguments(arg "" "" "USES;HEADERS" ${ARGN})
    file(CONFIGURE OUTPUT ${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    target_link_libraries(${name} PRIVATE ${arg_USES})
    target_precompile_headers(${name} PRIVATE ${arg_HEADERS})
    # A precompiled header is made by each build itself, never taken from the compiler cache: one
    # made in another checkout, or half written by a build that ran beside it, crashes the compiler.
    # The objects that include it stay cached, keyed by the header's own contents.
    set_target_properties(${name} PROPERTIES CXX_COMPILER_LAUNCHER "")
endfunction()

# semox_library(name core|widgets SOURCES globs... USES targets... PRIVATE targets...)
function(semox_library name kind)
    cmake_parse_arguments(arg "" "" "SOURCES;USES;PRIVATE" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${arg_SOURCES})
    if(NOT sources)
        file(CONFIGURE OUTPUT empty.cpp CONTENT "")
        set(sources ${CMAKE_CURRENT_BINARY_DIR}/empty.cpp)
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${arg_USES} PRIVATE ${arg_PRIVATE})
    if(kind STREQUAL widgets)
        target_link_libraries(${name} PUBLIC Qt6::Widgets)
    else()
        target_link_libraries(${name} PUBLIC Qt6::Core)
    endif()
    target_precompile_headers(${name} REUSE_FROM pch_${kind})
endfunction()

# A subject folder: <name>_rules without widgets, and <name>_screens over them.
function(semox_subject name)
    cmake_parse_arguments(arg "" "" "USES;PRIVATE" ${ARGN})
    semox_library(${name}_rules core SOURCES ${name}/rules/*.cpp ${name}/rules/*/*.cpp
        USES database ${arg_USES} PRIVATE ${arg_PRIVATE})
    semox_library(${name}_screens widgets SOURCES ${name}/screens/*.cpp ${name}/screens/*/*.cpp
        USES ${name}_rules classlib)
endfunction()
