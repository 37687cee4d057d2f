# The device over any link and the data collector need no window, nor do the
# unit tests of the protocol, the device and the collector (over an
# in-process link): the native build (native/) compiles them too.
# CMakeLists.txt adds the serial transport and the DLL's entry points.
vorn_window_free(VORN_DataProcessCore
  SOURCES src/RadarDevice.cpp
  TESTS tests/RadarFrameTest.cpp tests/RadarDeviceTest.cpp tests/ScriptedLink.cpp tests/RadarDataCollectorTest.cpp
  INCLUDES include src)
vorn_window_free(VORN_DataProcess
  SOURCES src/RadarDataCollector.cpp
  INCLUDES include)
