# Turns data files (template bitmaps) into a C++ source of byte arrays, so the
# native and the Windows builds carry the same pictures without a resource step.
#   corvo_embed_files(OUTPUT out.cpp NAMESPACE ns FILES a.bmp b.bmp)
# defines   std::span<const unsigned char> ns::Find(std::string_view name)
function(corvo_embed_files)
  cmake_parse_arguments(ARG "" "OUTPUT;NAMESPACE" "FILES" ${ARGN})
  add_custom_command(
    OUTPUT "${ARG_OUTPUT}"
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${ARG_OUTPUT} -DNAMESPACE=${ARG_NAMESPACE}
            "-DFILES=${ARG_FILES}" -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFilesScript.cmake
    DEPENDS ${ARG_FILES} ${PROJECT_SOURCE_DIR}/cmake/EmbedFilesScript.cmake
    COMMENT "Embedding ${ARG_NAMESPACE} data"
    VERBATIM)
endfunction()
