# Cross-building for 64-bit Windows with Debian's mingw-w64 (the POSIX thread model, which
# std::thread needs). The libraries the game links come from a prefix of their own, built by
# packaging/windows/libraries.sh: pass it as ZEN_WINDOWS_PREFIX.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ZEN_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZEN_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZEN_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${ZEN_MINGW}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${ZEN_MINGW} ${ZEN_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Configure checks that try a compile see the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZEN_WINDOWS_PREFIX)
