# The data page's scan time and frame arithmetic and their tests, which the
# native build (native/) compiles too; CMakeLists.txt adds the capture files.
vorn_window_free(app_dataprocess_core
  SOURCES ScanSettings.cpp ScanFrame.cpp
  TESTS tests/ScanSettingsTest.cpp tests/ScanFrameTest.cpp
  INCLUDES .)
