# The Windows build's own settings, with the mingw-w64 toolchain file. The libraries are static
# (packaging/windows/libraries.sh), and so are the compiler's runtimes: the game is one program
# that needs no DLL beside it. The SDL backend's own for it is src/backends/sdl/windows.
foreach(lib SDL2_ttf SDL2_image SDL2_mixer)
  if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()
add_link_options(-static)
# Windows 8.1 (6.3) at the least, as the manifest says: the monitor's DPI is asked of shcore, which
# older systems lack, so their loader refuses the program with its own message.
add_link_options(LINKER:--major-subsystem-version,6,--minor-subsystem-version,3
  LINKER:--major-os-version,6,--minor-os-version,3)
# The monitor's DPI (shcore) and the system's MIDI synthesizer through SDL_mixer (winmm).
set(ZEN_PLATFORM windows)
set(ZEN_SDL_PLATFORM_LIBS shcore)
set(ZEN_SDL_AUDIO_PLATFORM_LIBS winmm)
# The tests run under Wine, in a prefix of the build's own that the first of them makes.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/tests/support/wine-run.sh
  ${CMAKE_BINARY_DIR}/wine-prefix)
# Every program has its own main; SDL's WinMain is not used. The game is a windowed program,
# with no console of its own (see the zennovar target).
add_compile_definitions(SDL_MAIN_HANDLED)
# mingw-w64's GCC 12 at -O3 reports a read past an empty region, and a null dereference, inside
# the standard library's inlined vector code (false reports of that version, which the Linux
# test build at -O0 never sees); they stay warnings.
add_compile_options(-Wno-error=stringop-overread -Wno-error=null-dereference)
# Liberation Sans (fonts-liberation2) stands in for the texts' fonts where Windows lacks them;
# the game looks for it in a fonts folder beside itself, so the programs here have it too.
set(ZEN_LIBERATION_DIR /usr/share/fonts/truetype/liberation2)
foreach(face Regular Bold)
  foreach(folder ${CMAKE_BINARY_DIR}/fonts ${CMAKE_BINARY_DIR}/tests/fonts)
    configure_file(${ZEN_LIBERATION_DIR}/LiberationSans-${face}.ttf
      ${folder}/LiberationSans-${face}.ttf COPYONLY)
  endforeach()
endforeach()
enable_language(RC)
set(ZEN_ICON ${CMAKE_SOURCE_DIR}/assets/icon/zennovar.ico)
set(ZEN_MANIFEST ${CMAKE_BINARY_DIR}/generated/zennovar.manifest)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/zennovar.manifest.in ${ZEN_MANIFEST} @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/zennovar.rc.in
  ${CMAKE_BINARY_DIR}/generated/zennovar.rc @ONLY)
# The resource compiler names no dependencies: a new icon or manifest is compiled in all the same.
set_source_files_properties(${CMAKE_BINARY_DIR}/generated/zennovar.rc PROPERTIES
  OBJECT_DEPENDS "${ZEN_ICON};${ZEN_MANIFEST}")
