# The chart's sample buffers and the points it hands to GDI+, and their
# tests, need no window: the native build
# (native/) compiles them too, CMakeLists.txt adds the drawing.
vorn_window_free(controls_chart
  SOURCES src/WaveBuffer.cpp src/WavePolyline.cpp
  TESTS tests/WaveBufferTest.cpp tests/WavePolylineTest.cpp
  INCLUDES include)
