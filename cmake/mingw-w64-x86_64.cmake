# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 compilers (POSIX threads), on a Linux
# machine. Serves both the build of Qt for Windows (tools/windows/qt.sh) and the game's own cross
# build (tools/windows/build.sh), which names the Qt for Windows prefix in ZENTORRA_WINDOWS_QT.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triple}-windres)

# Programs (moc, rcc, wine) come from the machine; libraries, headers and packages only from the
# MinGW root and from the Qt for Windows prefix.
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Try-compile projects see the same Qt prefix.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZENTORRA_WINDOWS_QT)
if(NOT ZENTORRA_WINDOWS_QT AND DEFINED ENV{ZENTORRA_WINDOWS_QT})
    set(ZENTORRA_WINDOWS_QT "$ENV{ZENTORRA_WINDOWS_QT}")
endif()
if(ZENTORRA_WINDOWS_QT)
    list(PREPEND CMAKE_FIND_ROOT_PATH "${ZENTORRA_WINDOWS_QT}")
    list(PREPEND CMAKE_PREFIX_PATH "${ZENTORRA_WINDOWS_QT}")
endif()

# Qt's code generators (moc, rcc, uic, lrelease) are the machine's own Qt of the same version.
if(NOT QT_HOST_PATH)
    set(QT_HOST_PATH /usr)
    set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
endif()
