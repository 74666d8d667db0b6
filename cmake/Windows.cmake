# The Windows build's own settings, with the mingw-w64 toolchain file. The libraries are static
# (packaging/windows/libraries.sh), and so are the compiler's runtimes: the game is one program
# that needs no DLL beside it. Which files of the SDL backend are Windows' own is named here.
foreach(lib SDL2_ttf SDL2_image SDL2_mixer)
  if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()
add_link_options(-static)
# The monitor's DPI (shcore) and the system's MIDI synthesizer through SDL_mixer (winmm).
set(ZEN_SDL_PLATFORM_LIBS shcore)
set(ZEN_SDL_AUDIO_PLATFORM_LIBS winmm)
set(ZEN_SDL_AUDIO_PLATFORM_NAMES NativeMidiSequencer)
set(ZEN_SDL_OTHER_PLATFORM_NAMES X11Desktop Sequencer SoundfontLocator)
# The tests run under Wine, in a prefix of the build's own that the first of them makes.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/tests/support/wine-run.sh
  ${CMAKE_BINARY_DIR}/wine-prefix)
