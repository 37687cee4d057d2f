# The radar parameter record and its tests, which the native build (native/)
# compiles too; CMakeLists.txt adds the transfer to the module.
vorn_window_free(app_param
  SOURCES RadarParam.cpp
  TESTS tests/RadarParamTest.cpp
  INCLUDES .)
