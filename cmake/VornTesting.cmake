include(CTest)

# vorn_add_gtest(NAME name SOURCES ... [LIBS ...] [TIMEOUT s] [OWN_FOLDER])
# One test executable, run once under Wine by CTest: one Wine start per
# executable, not one per test case.
# OWN_FOLDER: the executable lives in bin/<name>/, so that what it writes
# beside itself (appConfig.xml, Log/) is its own; it runs in bin/, where it
# finds the DLLs.
function(vorn_add_gtest)
  cmake_parse_arguments(T "OWN_FOLDER" "NAME;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  if(T_OWN_FOLDER)
    set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VORN_OUTPUT_DIR}/${T_NAME})
  endif()
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} gmock gtest_main)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 600)
  endif()
  add_test(NAME ${T_NAME} COMMAND ${T_NAME} --gtest_color=no
           WORKING_DIRECTORY ${VORN_OUTPUT_DIR})
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT})
endfunction()
