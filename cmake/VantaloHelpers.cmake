# add_core_test(name SOURCES...): a GoogleTest program that links only the core.
# add_app_test(name SOURCES...): a GoogleTest program with the Qt app library
# and the shared test main that creates an offscreen QApplication.
if(CMAKE_CROSSCOMPILING)
  # Built from the googletest source package for the target system; each
  # test program is one ctest entry run through CMAKE_CROSSCOMPILING_EMULATOR
  # (listing its tests would mean starting every program at build time).
  set(VANTALO_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory("${VANTALO_GTEST_SOURCE_DIR}" googletest EXCLUDE_FROM_ALL SYSTEM)
else()
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

function(add_core_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE vantalo_core vantalo_test_support_core GTest::gtest GTest::gtest_main)
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT 300)
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
  endif()
endfunction()

function(add_app_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE vantalo_app vantalo_test_support_app GTest::gtest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST
    PROPERTIES TIMEOUT 180 ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# Every *_test.cpp under a folder becomes its own test program named after it.
function(add_tests_in_folder kind folder)
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS "${folder}/*_test.cpp")
  foreach(src IN LISTS tests)
    get_filename_component(stem ${src} NAME_WE)
    if(kind STREQUAL "core")
      add_core_test(${stem} ${src})
    else()
      add_app_test(${stem} ${src})
    endif()
  endforeach()
endfunction()
