# pugixml from Debian's source package (fetched by scripts/setup-deps.sh) and
# GoogleTest from Debian's googletest source, both built with the build's own
# compiler: the cross compiler here, the host clang in native/.
set(pugixml_src ${VORN_DEPS_DIR}/pugixml/src)
if(NOT EXISTS ${pugixml_src}/pugixml.cpp)
  message(FATAL_ERROR "pugixml source not found in ${VORN_DEPS_DIR}: run scripts/setup-deps.sh")
endif()
add_library(pugixml STATIC ${pugixml_src}/pugixml.cpp)
target_include_directories(pugixml SYSTEM PUBLIC ${pugixml_src})
target_compile_options(pugixml PRIVATE -w)

set(googletest_src /usr/src/googletest CACHE PATH "Debian's googletest source")
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
add_subdirectory(${googletest_src} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(t gtest gtest_main gmock gmock_main)
  if(TARGET ${t})
    target_compile_options(${t} PRIVATE -w)
  endif()
endforeach()
