include(CTest)

# Every test runs inside the fixture tool_untouched: before the first test
# scripts/tool-guard.sh notes the tool's own simulator and settings file (and
# starts that simulator when none runs), after the last it fails the run when
# a test stopped the one or changed the other.
add_test(NAME tool_untouched_start COMMAND ${CMAKE_SOURCE_DIR}/scripts/tool-guard.sh start)
add_test(NAME tool_untouched_check COMMAND ${CMAKE_SOURCE_DIR}/scripts/tool-guard.sh check)
set_tests_properties(tool_untouched_start PROPERTIES FIXTURES_SETUP tool_untouched TIMEOUT 120
                     ENVIRONMENT "VORN_BUILD_DIR=${CMAKE_BINARY_DIR}")
set_tests_properties(tool_untouched_check PROPERTIES FIXTURES_CLEANUP tool_untouched TIMEOUT 60
                     ENVIRONMENT "VORN_BUILD_DIR=${CMAKE_BINARY_DIR}")
# The set-up script brings everything the scripts and the build call: nothing
# installed by hand stands in for a package missing from its list.
add_test(NAME setup_complete COMMAND ${CMAKE_SOURCE_DIR}/scripts/setup-deps.sh --check)
set_tests_properties(setup_complete PROPERTIES TIMEOUT 120)

# vorn_leaves_tool_alone(test...): puts tests into that fixture.
function(vorn_leaves_tool_alone)
  set_property(TEST ${ARGN} APPEND PROPERTY FIXTURES_REQUIRED tool_untouched)
endfunction()

# vorn_add_gtest(NAME name SOURCES ... [LIBS ...] [TIMEOUT s] [OWN_FOLDER] [NOT_A_TEST])
# One test executable, run once under Wine by CTest: one Wine start per
# executable, not one per test case.
# OWN_FOLDER: the executable lives in bin/<name>/, so that what it writes
# beside itself (appConfig.xml, Log/) is its own; it runs in bin/, where it
# finds the DLLs.
# NOT_A_TEST: built on request only and not run by CTest (a benchmark on the
# test fixtures). RUN_BY script: CTest runs `script <build dir> <exe> args`,
# which prepares what the test needs and runs the exe under Wine itself.
function(vorn_add_gtest)
  cmake_parse_arguments(T "OWN_FOLDER;NOT_A_TEST" "NAME;TIMEOUT;RUN_BY" "SOURCES;LIBS" ${ARGN})
  if(T_NOT_A_TEST)
    add_executable(${T_NAME} EXCLUDE_FROM_ALL ${T_SOURCES})
  else()
    add_executable(${T_NAME} ${T_SOURCES})
  endif()
  if(T_OWN_FOLDER)
    set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VORN_OUTPUT_DIR}/${T_NAME})
  endif()
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} vorn_test_support gmock gtest_main)
  if(T_NOT_A_TEST)
    return()
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 600)
  endif()
  if(T_RUN_BY)
    add_test(NAME ${T_NAME} COMMAND ${T_RUN_BY} ${CMAKE_BINARY_DIR} $<TARGET_FILE:${T_NAME}> --gtest_color=no
             WORKING_DIRECTORY ${VORN_OUTPUT_DIR})
  else()
    add_test(NAME ${T_NAME} COMMAND ${T_NAME} --gtest_color=no
             WORKING_DIRECTORY ${VORN_OUTPUT_DIR})
  endif()
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT})
  vorn_leaves_tool_alone(${T_NAME})
endfunction()

# vorn_place_beside_test(test [SKIN] [TOOL]): what a test that lives in its own
# folder needs beside it. SKIN: the firmware page's skin folders. TOOL: a copy
# of the tool (executable, its two DLLs and the skins), so that the tool a test
# starts keeps its settings and log in the test's folder, never in bin/.
function(vorn_place_beside_test test)
  cmake_parse_arguments(P "SKIN;TOOL" "" "" ${ARGN})
  set(dir ${VORN_OUTPUT_DIR}/${test})
  set(commands COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/Skin ${dir}/Skin)
  if(P_TOOL)
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy_if_different
         $<TARGET_FILE:VORN_Parm707KT05_RB37Tool> $<TARGET_FILE:VORN_Common> $<TARGET_FILE:VORN_DataProcess> ${dir})
  endif()
  add_custom_target(${test}_beside ${commands} VERBATIM)
  if(P_TOOL)
    add_dependencies(${test}_beside VORN_Parm707KT05_RB37Tool)
  endif()
  add_dependencies(${test} ${test}_beside)
endfunction()
