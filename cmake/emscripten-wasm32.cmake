# Compiling to WebAssembly for the browser with Debian's Emscripten (emcc), the toolchain file it
# ships with this project's prefix added: the libraries the game links come from a prefix of
# their own, built by packaging/web/libraries.sh with this same file; pass it as ZEN_WEB_PREFIX.
# Programs built here run under node (the tests); Debian's node modules, acorn among them, which
# Emscripten's optimising links need, are on NODE_PATH (build-web.sh sets it).
# node's own fetch would take the place of the file reading that the generated code does under
# node, and fail on a local file.
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch)
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
# The prefix comes first: Emscripten's own root holds an SDL2 package that stands for its SDL
# port, which it would download.
if(ZEN_WEB_PREFIX)
  list(PREPEND CMAKE_FIND_ROOT_PATH ${ZEN_WEB_PREFIX})
endif()
# Configure checks that try a compile see the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZEN_WEB_PREFIX)
