# vorn_window_free(name [SOURCES file...] [TESTS file...])
# Names, once, the sources and unit tests of a folder that need no window.
# Each such folder calls it in its window-free.cmake, with paths relative to
# that folder; the folder's CMakeLists.txt builds the lists into its Windows
# targets beside its Win32 files, and the native build (native/) compiles
# them with the host compiler for sanitizers and fuzzing. Sets
# <name>_window_free_sources and <name>_window_free_tests to the full paths;
# name is the Windows library the sources go into.
include_guard(GLOBAL)
function(vorn_window_free name)
  cmake_parse_arguments(W "" "" "SOURCES;TESTS" ${ARGN})
  # Within a function, CMAKE_CURRENT_LIST_DIR is the calling file's folder.
  list(TRANSFORM W_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
  list(TRANSFORM W_TESTS PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
  set(${name}_window_free_sources ${W_SOURCES} PARENT_SCOPE)
  set(${name}_window_free_tests ${W_TESTS} PARENT_SCOPE)
endfunction()
