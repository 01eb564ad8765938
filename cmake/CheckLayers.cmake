# Fails the build when a folder includes one that comes after it, when a screen includes another
# folder's screens, when a rule includes anything that shows a window, or when code outside the platform
# layer asks which system it runs on or calls on one system's own interface.

set(order platform/values platform/files platform/store platform/report platform/script platform/desktop
    runtime classlib database masters cashbook subsidy tax payroll reports maintenance shell)
set(withWindows "^(classlib|runtime/[a-z]+|platform/desktop|[a-z]+/screens)/")

function(rank_of path result)
    string(REGEX MATCH "^(platform/)?[a-z]+" folder "${path}")
    list(FIND order "${folder}" rank)
    set(${result} ${rank} PARENT_SCOPE)
endfunction()

set(systemSpecific "^#[ \t]*(if|elif).*(Q_OS_|_WIN32|__linux|__unix|__APPLE__)|^#include <(unistd|windows|io|fcntl|dlfcn|pwd|sys/)")

file(GLOB_RECURSE files RELATIVE ${SOURCES} ${SOURCES}/*.cpp ${SOURCES}/*.h)
foreach(file IN LISTS files)
    rank_of(${file} own)
    if(NOT file MATCHES "^platform/")
        file(STRINGS ${SOURCES}/${file} specific REGEX "${systemSpecific}")
        foreach(line IN LISTS specific)
            message(SEND_ERROR "${file}: \"${line}\" belongs in src/platform, behind a function of its own")
        endforeach()
    endif()
    file(STRINGS ${SOURCES}/${file} includes REGEX "^#include \"[a-z]+/")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
        rank_of(${header} used)
        if(used GREATER own)
            message(SEND_ERROR "${file} includes ${header}, which lies in a later folder")
        elseif(file MATCHES "/rules/" AND header MATCHES "${withWindows}")
            message(SEND_ERROR "${file} is a rule and includes ${header}")
        elseif(header MATCHES "/screens/" AND NOT used EQUAL own AND NOT file MATCHES "^shell/")
            message(SEND_ERROR "${file} includes ${header}: open another folder's screen by name")
        endif()
    endforeach()
endforeach()
