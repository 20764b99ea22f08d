# Whole-game robustness checks on the fake backend: damaged content and long random play. They
# link a second copy of the game library that counts its live objects, windows and effects.
find_package(GTest REQUIRED)
include(GoogleTest)

add_library(quenmoor_game_counted STATIC ${GAME_SOURCES})
target_include_directories(quenmoor_game_counted PUBLIC ${PROJECT_SOURCE_DIR})
target_compile_options(quenmoor_game_counted PUBLIC ${QUENMOOR_CHARSET_FLAGS})
target_compile_definitions(quenmoor_game_counted PUBLIC QUENMOOR_COUNT_INSTANCES)
target_link_libraries(quenmoor_game_counted PUBLIC quenmoor_kit)

file(GLOB ROBUSTNESS_TEST_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/robustness/*.cpp)

add_executable(quenmoor_robustness_tests ${ROBUSTNESS_TEST_SOURCES}
  ${PROJECT_SOURCE_DIR}/tests/support/fake_kit.cpp)
target_link_libraries(quenmoor_robustness_tests PRIVATE quenmoor_game_counted GTest::gtest
  GTest::gtest_main)
target_compile_definitions(quenmoor_robustness_tests PRIVATE QUENMOOR_HOME_DIR="${QUENMOOR_HOME}")
gtest_discover_tests(quenmoor_robustness_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
foreach(data_target quenmoor_content quenmoor_assets)
  if(TARGET ${data_target})
    add_dependencies(quenmoor_robustness_tests ${data_target})
  endif()
endforeach()
