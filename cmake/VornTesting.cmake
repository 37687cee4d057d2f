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

# vorn_add_gtest(NAME name SOURCES ... [LIBS ...] [TIMEOUT s] [OWN_FOLDER])
# One test executable, run once under Wine by CTest: one Wine start per
# executable, not one per test case.
# OWN_FOLDER: the executable lives in bin/<name>/, so that what it writes
# beside itself (appConfig.xml, Log/) is its own; it runs in bin/, where it
# finds the DLLs.
# RUN_BY script: CTest runs `script <build dir> <exe> args`, which prepares
# what the test needs and runs the exe under Wine itself.
function(vorn_add_gtest)
  cmake_parse_arguments(T "OWN_FOLDER" "NAME;TIMEOUT;RUN_BY" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  if(T_OWN_FOLDER)
    set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VORN_OUTPUT_DIR}/${T_NAME})
  endif()
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} vorn_test_support gmock gtest_main)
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

# vorn_place_beside_test(test [SKIN] [DLLS] [TOOL]): what a test that lives in
# its own folder needs beside it. SKIN: the firmware page's skin folders. DLLS:
# the two DLLs, so that it starts from any working folder. TOOL: a copy of the
# tool (executable, its two DLLs and the skins), so that the tool a test starts
# keeps its settings and log in the test's folder, never in bin/.
function(vorn_place_beside_test test)
  cmake_parse_arguments(P "SKIN;DLLS;TOOL" "" "" ${ARGN})
  set(dir ${VORN_OUTPUT_DIR}/${test})
  set(commands "")
  if(P_SKIN OR P_TOOL)
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/Skin ${dir}/Skin)
  endif()
  if(P_TOOL)
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:VORN_Parm707KT05_RB37Tool>
         ${dir})
  endif()
  if(P_TOOL OR P_DLLS)
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy_if_different
         $<TARGET_FILE:VORN_Common> $<TARGET_FILE:VORN_DataProcess> ${dir})
  endif()
  add_custom_target(${test}_beside ${commands} VERBATIM)
  if(P_TOOL)
    add_dependencies(${test}_beside VORN_Parm707KT05_RB37Tool)
  endif()
  if(P_TOOL OR P_DLLS)
    add_dependencies(${test}_beside VORN_Common VORN_DataProcess)
  endif()
  add_dependencies(${test} ${test}_beside)
endfunction()

# Benchmarks print figures; none fails on speed. Each is built with everything
# and by the target `benchmarks`; none is a test of its own. Each has a short
# mode (VORN_BENCH_SHORT=1, testsupport/include/BenchMode.h), in which the
# test benchmark_commands runs every command of docs/benchmarks.md.
add_custom_target(benchmarks)
set_property(TARGET benchmarks PROPERTY VORN_BENCHMARK_NAMES "")

# vorn_add_benchmark(NAME name SOURCES ... [LIBS ...] [GTEST] [OWN_FOLDER] [SKIN])
# GTEST: written as cases on a test fixture (links GoogleTest's main).
# OWN_FOLDER: lives in bin/<name>/ with its two DLLs beside it (and the skin
# folders with SKIN), so that what it writes beside itself is its own and it
# starts from any working folder.
function(vorn_add_benchmark)
  cmake_parse_arguments(B "GTEST;OWN_FOLDER;SKIN" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  target_include_directories(${B_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/testsupport/include)
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS})
  if(B_GTEST)
    target_link_libraries(${B_NAME} PRIVATE vorn_test_support gmock gtest_main)
  endif()
  if(B_OWN_FOLDER)
    set_target_properties(${B_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VORN_OUTPUT_DIR}/${B_NAME})
    set(skin "")
    if(B_SKIN)
      set(skin SKIN)
    endif()
    vorn_place_beside_test(${B_NAME} DLLS ${skin})
  endif()
  add_dependencies(benchmarks ${B_NAME})
  set_property(TARGET benchmarks APPEND PROPERTY VORN_BENCHMARK_NAMES ${B_NAME})
endfunction()

# The test: each command of docs/benchmarks.md as a user types it, short
# (scripts/benchmark-commands.sh). Its simulators keep to a COM port of their
# own, neither the tool's COM7 nor the tests' simulator: every `--com 7` of
# the page is rewritten to it (control port 47100 + N), and the soak takes it.
include(${CMAKE_SOURCE_DIR}/simulator/RadarSim.cmake)
set(VORN_BENCH_COM_PORT "" CACHE STRING "COM port of the benchmark commands' test (empty: the tests' port + 40)")
if(VORN_BENCH_COM_PORT)
  set(VORN_BENCH_COM_PORT_VALUE ${VORN_BENCH_COM_PORT})
else()
  math(EXPR VORN_BENCH_COM_PORT_VALUE "${VORN_SIM_COM_PORT} + 40")
endif()
add_test(NAME benchmark_commands
         COMMAND ${CMAKE_SOURCE_DIR}/scripts/benchmark-commands.sh ${CMAKE_SOURCE_DIR}/docs/benchmarks.md
                 "$<JOIN:$<TARGET_PROPERTY:benchmarks,VORN_BENCHMARK_NAMES>, >")
set_tests_properties(benchmark_commands PROPERTIES TIMEOUT 300
  ENVIRONMENT "VORN_BUILD_DIR=${CMAKE_BINARY_DIR};VORN_BENCH_COM=${VORN_BENCH_COM_PORT_VALUE}")
vorn_leaves_tool_alone(benchmark_commands)
