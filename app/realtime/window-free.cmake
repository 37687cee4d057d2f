# The realtime page's frame arithmetic and its tests, which the native build
# (native/) compiles too; CMakeLists.txt adds the page window.
vorn_window_free(app_realtime_frame
  SOURCES RealtimeFrame.cpp
  TESTS tests/RealtimeFrameTest.cpp tests/TargetReadoutTest.cpp
  INCLUDES .)
