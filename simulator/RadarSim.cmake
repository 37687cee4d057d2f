# The simulated module as a CTest fixture. Any folder includes this file and
# calls vorn_requires_radar_sim(<test>...) on its tests: CTest then starts the
# simulator first (test radar_sim_start), runs those tests one at a time
# against it and stops it at the end (radar_sim_stop). The tests find the
# port and the control channel in VORN_SIM_COM, VORN_SIM_CONTROL_PORT and
# VORN_SIM_STATE_DIR (see simulator/client/SimControlClient.h).

# COM7 and its control port 47107 are the tool's own (scripts/run-tool.sh): the
# tests keep to another port and state folder, so they can run beside the tool.
set(VORN_SIM_COM_PORT 9 CACHE STRING "COM port number the simulator is mapped to for tests")
set(VORN_SIM_CONTROL_PORT "" CACHE STRING "TCP control port of the test simulator (empty: 47100 + COM number)")
if(VORN_SIM_CONTROL_PORT)
  set(VORN_SIM_CONTROL_PORT_VALUE ${VORN_SIM_CONTROL_PORT})
else()
  math(EXPR VORN_SIM_CONTROL_PORT_VALUE "47100 + ${VORN_SIM_COM_PORT}")
endif()
set(VORN_SIM_STATE_DIR ${CMAKE_BINARY_DIR}/sim/tests-com${VORN_SIM_COM_PORT})
set(VORN_SIM_BIN ${CMAKE_BINARY_DIR}/bin/radar-sim)

function(vorn_requires_radar_sim)
  set_property(TEST ${ARGN} APPEND PROPERTY FIXTURES_REQUIRED radar_sim)
  set_tests_properties(${ARGN} PROPERTIES
    RESOURCE_LOCK radar_sim
    ENVIRONMENT "VORN_SIM_COM=${VORN_SIM_COM_PORT};VORN_SIM_CONTROL_PORT=${VORN_SIM_CONTROL_PORT_VALUE};VORN_SIM_STATE_DIR=${VORN_SIM_STATE_DIR}")
endfunction()
