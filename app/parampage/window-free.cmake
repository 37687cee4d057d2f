# The parameter keys and the parameter document, and the keys' tests, which
# the native build (native/) compiles too; CMakeLists.txt adds the files on
# disk and the page window.
vorn_window_free(app_parampage_files
  SOURCES ParamKeys.cpp ParamDocument.cpp
  TESTS tests/ParamKeysTest.cpp
  INCLUDES .)
