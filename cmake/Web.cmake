# The browser build's own settings, with cmake/emscripten-wasm32.cmake as the toolchain file.
# The libraries are static (packaging/web/libraries.sh) and linked by their paths through their
# CMake packages: Emscripten's own SDL ports would be downloaded, which this build never does.
# The SDL backend's own for it is src/backends/sdl/web.
foreach(lib SDL2 SDL2_ttf SDL2_image SDL2_mixer)
  if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()
# No X11, fontconfig, FluidSynth nor Windows here: the page is the desktop, the font comes with
# the page and the music from the page's synthesizer.
set(ZEN_PLATFORM web)
set(ZEN_SDL_PLATFORM_LIBS "")
set(ZEN_SDL_AUDIO_PLATFORM_LIBS "")
# The game throws and catches C++ exceptions (the event loop's nested runs end through them);
# Emscripten leaves catching out unless asked. The memory grows as the game asks for it.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)
# Under node the tests read and write the machine's own files, as they do elsewhere.
set(ZEN_TEST_LINK_OPTIONS -sNODERAWFS=1 -sEXIT_RUNTIME=1)

# zen_web_game(TARGET): the game as the page runs it. Its loop waits in nested runs as on the
# desktop, which a page's thread may not: Asyncify lets each wait go back to the browser and
# resume there. The page makes one instance of it for each game (createZennovar), with the
# sound files and the font preloaded into its file system's working directory; its audio is
# resumed by the page's first gesture as SDL's code for the browser expects. The font is
# Liberation Sans cut to what the game's texts can need (packaging/web/subset-fonts.py), made
# again when a source of the game changes.
set(ZEN_LIBERATION_DIR /usr/share/fonts/truetype/liberation2)
function(zen_web_game target)
  set(font_dir ${CMAKE_BINARY_DIR}/web-fonts)
  set(fonts ${font_dir}/ZennovarSans-Regular.ttf ${font_dir}/ZennovarSans-Bold.ttf)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp
    ${CMAKE_SOURCE_DIR}/src/*.h)
  set(subset ${CMAKE_SOURCE_DIR}/packaging/web/subset-fonts.py)
  add_custom_command(OUTPUT ${fonts}
    COMMAND ${subset} ${CMAKE_SOURCE_DIR} ${ZEN_LIBERATION_DIR} ${font_dir}
    DEPENDS ${subset} ${ZEN_LIBERATION_DIR}/LiberationSans-Regular.ttf
      ${ZEN_LIBERATION_DIR}/LiberationSans-Bold.ttf ${sources}
    COMMENT "The page's fonts: Liberation Sans cut to the game's characters" VERBATIM)
  add_custom_target(${target}_fonts DEPENDS ${fonts})
  add_dependencies(${target} ${target}_fonts)
  set(files ${CMAKE_SOURCE_DIR}/data/zennovar.dat@/zennovar.dat
    ${CMAKE_SOURCE_DIR}/data/zennova1.dat@/zennova1.dat
    ${CMAKE_SOURCE_DIR}/data/zennova2.dat@/zennova2.dat
    ${font_dir}/ZennovarSans-Regular.ttf@/fonts/ZennovarSans-Regular.ttf
    ${font_dir}/ZennovarSans-Bold.ttf@/fonts/ZennovarSans-Bold.ttf)
  # The JavaScript functions SDL's audio for the browser calls, which the link leaves out
  # unless named; in a file, since their names begin with '$', which no shell passes as it is.
  set(functions ${CMAKE_SOURCE_DIR}/packaging/web/library-functions.json)
  set(preload "")
  set(depends "")
  foreach(file IN LISTS files)
    list(APPEND preload "SHELL:--preload-file ${file}")
    string(REGEX REPLACE "@.*" "" source ${file})
    list(APPEND depends ${source})
  endforeach()
  # Asyncify instruments every function that may be on the stack when a wait returns to the
  # browser, and any indirect call may lead to one; the functions of
  # packaging/web/asyncify-remove.json (FreeType, SDL_ttf, SDL_image, SDL_mixer, SDL's pixel
  # work and its error and log texts) are never below a wait: they call back into no code that
  # waits, and the only wait beneath some of them is SDL's spin lock, which with no threads is
  # never contended. Left uninstrumented, and the link at -Oz, the game is 13 % smaller.
  set(asyncify_remove ${CMAKE_SOURCE_DIR}/packaging/web/asyncify-remove.json)
  target_link_options(${target} PRIVATE -Oz -sASYNCIFY_REMOVE=@${asyncify_remove})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${asyncify_remove})
  target_link_options(${target} PRIVATE -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
    -sMODULARIZE=1 -sEXPORT_NAME=createZennovar -sENVIRONMENT=web -sEXIT_RUNTIME=1
    -sEXPORTED_RUNTIME_METHODS=ENV
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${functions} ${preload})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${depends} ${functions})
endfunction()
