# The 32-bit Windows build: the product.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(CORVO_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
