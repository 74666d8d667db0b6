# zen_embed_files(OUTPUT HEADER name file [name file ...])
# Writes a C++ source that holds each file's bytes as zen::embedded::<name>(), as HEADER (a path
# from src/, which the source includes) declares them, regenerated whenever a file changes.
function(zen_embed_files output header)
  set(args ${ARGN})
  set(depends "")
  set(pairs "")
  while(args)
    list(POP_FRONT args name file)
    list(APPEND depends ${file})
    list(APPEND pairs "${name}=${file}")
  endwhile()
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} "-DOUTPUT=${output}" "-DHEADER=${header}" "-DPAIRS=${pairs}"
            -P ${CMAKE_SOURCE_DIR}/cmake/EmbedFilesScript.cmake
    DEPENDS ${depends} ${CMAKE_SOURCE_DIR}/cmake/EmbedFilesScript.cmake
            ${CMAKE_SOURCE_DIR}/src/${header}
    COMMENT "Embedding pictures"
    VERBATIM)
endfunction()
