# Whole-game robustness checks: damaged content (on the fake backend and on SDL's dummy drivers)
# and long random play.
find_package(GTest REQUIRED)
include(GoogleTest)

file(GLOB ROBUSTNESS_TEST_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/robustness/*.cpp)

add_executable(quenmoor_robustness_tests ${ROBUSTNESS_TEST_SOURCES})
target_link_libraries(quenmoor_robustness_tests PRIVATE quenmoor_test_support
  quenmoor_platform_libs GTest::gtest GTest::gtest_main)
target_compile_definitions(quenmoor_robustness_tests PRIVATE QUENMOOR_HOME_DIR="${QUENMOOR_HOME}")
# The soak runs about 20 s in a normal build; a Debug sanitizer build is many times slower.
gtest_discover_tests(quenmoor_robustness_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 900)
foreach(data_target quenmoor_content quenmoor_assets)
  if(TARGET ${data_target})
    add_dependencies(quenmoor_robustness_tests ${data_target})
  endif()
endforeach()
