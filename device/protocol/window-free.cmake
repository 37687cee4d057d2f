# The protocol library is window-free as a whole; the native build (native/)
# compiles it too. Its tests are the device's (device/window-free.cmake).
vorn_window_free(VORN_RadarProtocol
  SOURCES src/RadarFrame.cpp src/RadarPayload.cpp
  INCLUDES include)
