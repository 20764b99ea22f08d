# The thread-sanitizer tree: the kit and everything built on it carry the sanitizer; the asset
# generators, which run during the build, do not (reports from inside Cairo would stop it).
# GCC's runtime for it, libtsan2, comes with build-essential (through libgcc-12-dev).
target_compile_options(quenmoor_kit PUBLIC -fsanitize=thread -fno-omit-frame-pointer)
target_link_options(quenmoor_kit INTERFACE -fsanitize=thread)

# The kit's own tests as a program of their own, so that this tree builds and runs them and the
# window tests without the rest of the unit tests (tools/test.sh).
file(GLOB KIT_TEST_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/kit/*.cpp)
quenmoor_unit_test_program(quenmoor_kit_tests ${KIT_TEST_SOURCES})
add_dependencies(quenmoor_kit_tests quenmoor_content quenmoor_assets)
gtest_discover_tests(quenmoor_kit_tests TEST_PREFIX kit. DISCOVERY_TIMEOUT 60
  PROPERTIES TIMEOUT 300
  ENVIRONMENT "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/window/tsan.supp:history_size=7")
