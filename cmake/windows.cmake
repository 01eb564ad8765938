# Cross-compiles for 64-bit Windows with MinGW-w64 against the libraries that
# tools/windows/toolchain builds, and runs the Windows programs (tests included) under Wine.
#   cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/windows.cmake
# SEMOX_WINDOWS_PREFIX names another toolchain folder than the default one.

if(NOT SEMOX_WINDOWS_PREFIX)
    if(DEFINED ENV{SEMOX_WINDOWS_PREFIX})
        set(SEMOX_WINDOWS_PREFIX $ENV{SEMOX_WINDOWS_PREFIX})
    else()
        set(SEMOX_WINDOWS_PREFIX /opt/semox-windows)
    endif()
endif()
set(SEMOX_WINDOWS_PREFIX ${SEMOX_WINDOWS_PREFIX} CACHE PATH "The folder of the Windows libraries")
# try_compile projects read this file again and need the same folder.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SEMOX_WINDOWS_PREFIX)

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${SEMOX_WINDOWS_PREFIX})
set(CMAKE_PREFIX_PATH ${SEMOX_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Qt's code generators (moc, uic, rcc) are the host's, of the same version.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

set(ENV{PKG_CONFIG_LIBDIR} ${SEMOX_WINDOWS_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# ctest, and the test discovery, start the Windows programs through Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/windows/wine)

# mold links ELF only.
set(MOLD OFF CACHE BOOL "" FORCE)
