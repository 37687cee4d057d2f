# The application's window-free logic and its tests, which the native build
# (native/) compiles too; CMakeLists.txt adds the whole-block file write.
vorn_window_free(app_core
  SOURCES src/ABDFrameScanner.cpp src/GateEnergy.cpp src/UiScale.cpp
  TESTS tests/ABDFrameScannerTest.cpp tests/GateEnergyTest.cpp tests/UiScaleTest.cpp
  INCLUDES include)
