# Every subsystem registers its test sources here; tests/CMakeLists.txt links
# them into one executable, which matters under Wine where each start costs.
define_property(GLOBAL PROPERTY CORVO_TEST_SOURCES
  BRIEF_DOCS "test sources" FULL_DOCS "test sources of all subsystems")
define_property(GLOBAL PROPERTY CORVO_TEST_LIBS
  BRIEF_DOCS "test libraries" FULL_DOCS "libraries the core tests link")

function(corvo_add_tests)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  foreach(src IN LISTS ARG_SOURCES)
    get_filename_component(abs "${src}" ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY CORVO_TEST_SOURCES "${abs}")
  endforeach()
  set_property(GLOBAL APPEND PROPERTY CORVO_TEST_LIBS ${ARG_LIBS})
endfunction()
