# zen_embed_files(OUTPUT name file [name file ...])
# Writes a C++ source that holds each file's bytes as zen::embedded::<name>(), regenerated
# whenever a file changes.
function(zen_embed_files output)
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
    COMMAND ${CMAKE_COMMAND} "-DOUTPUT=${output}" "-DPAIRS=${pairs}"
            -P ${CMAKE_SOURCE_DIR}/cmake/EmbedFilesScript.cmake
    DEPENDS ${depends} ${CMAKE_SOURCE_DIR}/cmake/EmbedFilesScript.cmake
    COMMENT "Embedding pictures"
    VERBATIM)
endfunction()
