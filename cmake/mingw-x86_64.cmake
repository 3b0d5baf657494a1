# A 64-bit Windows build of the same sources, for running the tests under a
# Wine that has only its 64-bit loader.
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(CORVO_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
