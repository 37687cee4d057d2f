# The firmware packets and answer parsing and their tests, which the native
# build (native/) compiles too; CMakeLists.txt adds the skin folder per
# language and the page.
vorn_window_free(app_firmware_packets
  SOURCES FirmwarePackets.cpp
  TESTS tests/FirmwarePacketsTest.cpp
  INCLUDES .)
