# The real binary played by mouse in its real window on a virtual X display of its own, at the
# window's own size and resized to 1280x960. Each play keeps the game's single-instance lock in a
# runtime folder of its own (tests/realplay/real_play.sh), so the two run side by side.
pkg_check_modules(REALPLAY_X11 REQUIRED IMPORTED_TARGET x11)

add_executable(quenmoor_close_window ${PROJECT_SOURCE_DIR}/tests/realplay/close_window.c)
target_link_libraries(quenmoor_close_window PRIVATE PkgConfig::REALPLAY_X11)

set(REALPLAY_SCRIPT ${PROJECT_SOURCE_DIR}/tests/realplay/real_play.sh)
set(REALPLAY_ARGS --binary $<TARGET_FILE:quenmoor> --home ${QUENMOOR_HOME}
  --closer $<TARGET_FILE:quenmoor_close_window>)
add_test(NAME realplay.window COMMAND ${REALPLAY_SCRIPT} ${REALPLAY_ARGS})
add_test(NAME realplay.resized_window COMMAND ${REALPLAY_SCRIPT} ${REALPLAY_ARGS} --size 1280x960)
set_tests_properties(realplay.window realplay.resized_window PROPERTIES
  TIMEOUT 900
  # The desktop bus library that SDL loads keeps one buffer to the end, as in the window tests.
  ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/window/lsan.supp")
