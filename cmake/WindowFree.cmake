# vorn_window_free(name [SOURCES file...] [TESTS file...] [INCLUDES dir...])
# Names, once, the sources and unit tests of a folder that need no window,
# and the include directories they and their users compile with. Each such
# folder calls it in its window-free.cmake, with paths relative to that
# folder; the folder's CMakeLists.txt builds the lists into its Windows
# targets beside its Win32 files, and the native build (native/) compiles
# them with the host compiler for sanitizers and fuzzing. Sets
# <name>_window_free_sources, <name>_window_free_tests and
# <name>_window_free_includes to the full paths; name is the Windows library
# the sources go into.
include_guard(GLOBAL)
function(vorn_window_free name)
  cmake_parse_arguments(W "" "" "SOURCES;TESTS;INCLUDES" ${ARGN})
  # Within a function, CMAKE_CURRENT_LIST_DIR is the calling file's folder.
  list(TRANSFORM W_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
  list(TRANSFORM W_TESTS PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
  set(includes "")
  foreach(dir IN LISTS W_INCLUDES)
    get_filename_component(dir ${dir} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_LIST_DIR})
    list(APPEND includes ${dir})
  endforeach()
  set(${name}_window_free_sources ${W_SOURCES} PARENT_SCOPE)
  set(${name}_window_free_tests ${W_TESTS} PARENT_SCOPE)
  set(${name}_window_free_includes ${includes} PARENT_SCOPE)
endfunction()
