# The XML wrapper and the tests of its nodes, which the native build
# (native/) compiles too; CMakeLists.txt adds the code-page text, the
# document files and the settings.
vorn_window_free(app_config
  SOURCES XMLNode.cpp XMLParser.cpp
  TESTS tests/XMLNodeTest.cpp
  INCLUDES .)
