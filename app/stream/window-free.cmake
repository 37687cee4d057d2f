# The worker's read loop and its tests, which the native build (native/)
# compiles too; CMakeLists.txt adds keeping the system awake.
vorn_window_free(app_stream
  SOURCES src/StreamReadLoop.cpp
  TESTS tests/StreamReadLoopTest.cpp
  INCLUDES include)
