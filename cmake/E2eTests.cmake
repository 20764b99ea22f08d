# End-to-end tests: the shipped case played through the real entry point on the fake backend.
find_package(GTest REQUIRED)
include(GoogleTest)

file(GLOB E2E_TEST_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/e2e/*.cpp)

add_executable(quenmoor_e2e_tests ${E2E_TEST_SOURCES})
target_link_libraries(quenmoor_e2e_tests PRIVATE quenmoor_test_support GTest::gtest GTest::gtest_main)
target_compile_definitions(quenmoor_e2e_tests PRIVATE
  QUENMOOR_DATA_DIR="${QUENMOOR_DATA}"
  QUENMOOR_E2E_EXPECTED_DIR="${PROJECT_SOURCE_DIR}/tests/e2e/expected"
  QUENMOOR_E2E_ACTUAL_DIR="${CMAKE_BINARY_DIR}/e2e-actual")
gtest_discover_tests(quenmoor_e2e_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
foreach(data_target quenmoor_content quenmoor_assets)
  if(TARGET ${data_target})
    add_dependencies(quenmoor_e2e_tests ${data_target})
  endif()
endforeach()
