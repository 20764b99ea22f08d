# Unit and scenario tests on the fake backend: one program, tests grouped by layer.
find_package(GTest REQUIRED)
include(GoogleTest)

# What every fixture on the fake backend stands on, shared by the unit, end-to-end and robustness
# tests.
file(GLOB TEST_SUPPORT_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/support/*.cpp)
add_library(quenmoor_test_support STATIC ${TEST_SUPPORT_SOURCES})
target_link_libraries(quenmoor_test_support PUBLIC quenmoor_game GTest::gtest)
# Tests write progressive JPEG files, which SDL_image cannot, with libjpeg itself.
find_package(JPEG REQUIRED)
target_link_libraries(quenmoor_test_support PUBLIC JPEG::JPEG)

file(GLOB TEST_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/tests/*.cpp
  ${PROJECT_SOURCE_DIR}/tests/kit/*.cpp
  ${PROJECT_SOURCE_DIR}/tests/app/*.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/*.cpp
  ${PROJECT_SOURCE_DIR}/tests/text/*.cpp
  ${PROJECT_SOURCE_DIR}/tests/model/*.cpp
  ${PROJECT_SOURCE_DIR}/tests/screens/*.cpp
  ${PROJECT_SOURCE_DIR}/tests/screens/*/*.cpp)

# SDL works out the processor's features once in a process: a kit test asks in processes of this.
add_executable(quenmoor_cpu_features_probe ${PROJECT_SOURCE_DIR}/tests/kit/probe/cpu_features_probe.cpp)
target_link_libraries(quenmoor_cpu_features_probe PRIVATE quenmoor_kit quenmoor_platform_libs)

# A program of unit tests, the kit's among them, which also run the SDL backend on its dummy
# drivers.
function(quenmoor_unit_test_program target)
  add_executable(${target} ${ARGN})
  target_link_libraries(${target} PRIVATE
    quenmoor_test_support quenmoor_platform_libs GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE
    QUENMOOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QUENMOOR_HOME_DIR="${QUENMOOR_HOME}"
    QUENMOOR_CPU_FEATURES_PROBE="$<TARGET_FILE:quenmoor_cpu_features_probe>")
  add_dependencies(${target} quenmoor_cpu_features_probe)
endfunction()

quenmoor_unit_test_program(quenmoor_tests ${TEST_SOURCES})
gtest_discover_tests(quenmoor_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)

# A game file that includes or calls the platform, or a link in the game's folders, fails the build
# itself.
add_test(NAME boundary.build_fails
  COMMAND ${PROJECT_SOURCE_DIR}/tests/boundary/build_fails_test.sh
    ${PROJECT_SOURCE_DIR} ${CMAKE_COMMAND})
set_tests_properties(boundary.build_fails PROPERTIES TIMEOUT 300)
# Game code built with the flags hardened toolchains add passes those same checks.
add_test(NAME boundary.hardened_build
  COMMAND ${PROJECT_SOURCE_DIR}/tests/boundary/hardened_build_test.sh
    ${PROJECT_SOURCE_DIR} ${CMAKE_COMMAND})
set_tests_properties(boundary.hardened_build PROPERTIES TIMEOUT 300)
