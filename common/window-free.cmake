# The common library's window-free sources and the unit tests that need no
# more, which the native build (native/) compiles too. The Windows library and
# its tests take every file in src/ and tests/ (CMakeLists.txt).
vorn_window_free(VORN_Common
  SOURCES src/BaseBuffer.cpp src/BaseLock.cpp src/BaseString.cpp src/DbgOutput.cpp src/PtrArrayCtrl.cpp
          src/StringDivide.cpp src/ValueConvert.cpp
  TESTS tests/BaseBufferTest.cpp tests/ContainersTest.cpp tests/DbgOutputTest.cpp tests/StringDivideTest.cpp
        tests/ValueConvertTest.cpp
  INCLUDES include)
