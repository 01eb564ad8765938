# Language level, warnings, sanitizers, and the tools that keep the build quick.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_CXX_FLAGS_DEBUG "-O0 -g1 -D_GLIBCXX_ASSERTIONS")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

# Descriptions name only the members they need, so missing initialisers are no fault here.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -fPIC)
add_compile_definitions(QT_NO_KEYWORDS)

option(SANITIZE "Build with AddressSanitizer and UBSan" OFF)
if(SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# Paths within the checkout are made relative, so that a clone in another folder finds what this one
# compiled; an object with debugging information stays keyed by its build folder, which it names.
# cmake -DCCACHE=OFF builds without the cache (and with precompiled headers).
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()
