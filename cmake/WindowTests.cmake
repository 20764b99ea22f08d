# Tests of the SDL backend in a real window and of the real binary, each suite on its own virtual
# X display and in its own runtime folder, which holds the single-instance lock
# (tests/window/run_under_xvfb.sh); so the suites run side by side.
pkg_check_modules(WINDOW_TEST_LIBS REQUIRED IMPORTED_TARGET x11 vorbisenc vorbis ogg)

file(GLOB WINDOW_TEST_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/window/*.cpp)
add_executable(quenmoor_window_tests ${WINDOW_TEST_SOURCES})
target_compile_options(quenmoor_window_tests PRIVATE ${QUENMOOR_CHARSET_FLAGS})
target_link_libraries(quenmoor_window_tests PRIVATE quenmoor_game quenmoor_platform_libs
  PkgConfig::WINDOW_TEST_LIBS GTest::gtest GTest::gtest_main)
target_compile_definitions(quenmoor_window_tests PRIVATE
  QUENMOOR_BINARY="$<TARGET_FILE:quenmoor>"
  QUENMOOR_HOME_DIR="${QUENMOOR_HOME}")
add_dependencies(quenmoor_window_tests quenmoor)

# Every suite's name starts with one of these; "other" runs whatever a new suite forgot to list.
set(WINDOW_TEST_SUITES Clock PresentPacing Images Text Fonts Mixer StreamedOgg Sound Mouse Instance Dialogs Smoke)
set(WINDOW_TEST_HARNESS ${PROJECT_SOURCE_DIR}/tests/window/run_under_xvfb.sh)
set(listed "")
foreach(suite IN LISTS WINDOW_TEST_SUITES)
  add_test(NAME window.${suite}
    COMMAND ${WINDOW_TEST_HARNESS} $<TARGET_FILE:quenmoor_window_tests> --gtest_filter=${suite}*)
  string(APPEND listed "${suite}*:")
endforeach()
add_test(NAME window.other
  COMMAND ${WINDOW_TEST_HARNESS} $<TARGET_FILE:quenmoor_window_tests> --gtest_filter=-${listed})

list(TRANSFORM WINDOW_TEST_SUITES PREPEND window. OUTPUT_VARIABLE window_tests)
# The sanitizer trees' suppressions of what system libraries do; a long history lets the thread
# sanitizer find the other side of a report, which the suppressions match on.
set(WINDOW_TEST_ENVIRONMENT
  LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/window/lsan.supp
  TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/window/tsan.supp:history_size=7)
set_tests_properties(${window_tests} window.other PROPERTIES
  TIMEOUT 300
  ENVIRONMENT "${WINDOW_TEST_ENVIRONMENT}")
