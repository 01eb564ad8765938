# How a folder becomes a target. Code without windows gets the "core" precompiled header and no way
# to Qt's widgets; code with windows gets the "widgets" one.

# With a compiler cache the same headers are included as they are instead: the compiler never makes a
# precompiled header twice alike, so no object that uses one is found in the cache again, and one that
# the cache served from another checkout, or from a build that ran beside, crashes the compiler. Included
# as they are, they count in every object's key like any other header.
function(semox_precompiled name)
    cmake_parse_arguments(arg "" "" "USES;HEADERS" ${ARGN})
    file(CONFIGURE OUTPUT ${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    target_link_libraries(${name} PRIVATE ${arg_USES})
    if(CCACHE)
        list(TRANSFORM arg_HEADERS PREPEND "#include ")
        list(JOIN arg_HEADERS "\n" lines)
        file(CONFIGURE OUTPUT ${name}.h CONTENT "${lines}\n")
        set_target_properties(${name} PROPERTIES PREFIX_HEADER ${CMAKE_CURRENT_BINARY_DIR}/${name}.h)
    else()
        target_precompile_headers(${name} PRIVATE ${arg_HEADERS})
    endif()
endfunction()

# Gives the target the headers of semox_precompiled's target, precompiled or as they are.
function(semox_use_precompiled target from)
    get_target_property(header ${from} PREFIX_HEADER)
    if(header)
        target_compile_options(${target} PRIVATE "SHELL:-include ${header}")
    else()
        target_precompile_headers(${target} REUSE_FROM ${from})
    endif()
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
    semox_use_precompiled(${name} pch_${kind})
endfunction()

# A subject folder: <name>_rules without widgets, and <name>_screens over them.
function(semox_subject name)
    cmake_parse_arguments(arg "" "" "USES;PRIVATE" ${ARGN})
    semox_library(${name}_rules core SOURCES ${name}/rules/*.cpp ${name}/rules/*/*.cpp
        USES database ${arg_USES} PRIVATE ${arg_PRIVATE})
    semox_library(${name}_screens widgets SOURCES ${name}/screens/*.cpp ${name}/screens/*/*.cpp
        USES ${name}_rules classlib)
endfunction()
