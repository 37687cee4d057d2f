# The hand-over of each frame's candidates and its tests, which the native
# build (native/) compiles too; CMakeLists.txt adds the dialog.
vorn_window_free(app_sensing_feed
  SOURCES CalibrationFeed.cpp
  TESTS tests/CalibrationFeedTest.cpp
  INCLUDES .)
