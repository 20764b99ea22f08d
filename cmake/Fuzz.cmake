# libFuzzer targets over the game's readers and text parsers and the kit's media loaders
# (QUENMOOR_FUZZ=ON, clang only). The kit is compiled again with the same instrumentation.
# clang has no Shift-JIS execution charset, so the game library is compiled again without it: its
# Japanese literals become UTF-8 there, which byte-level parsing does not mind.
option(QUENMOOR_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
if(QUENMOOR_FUZZ)
  set(QUENMOOR_FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer -Wno-unknown-warning-option -g)

  add_library(quenmoor_kit_fuzz STATIC ${KIT_SOURCES})
  target_include_directories(quenmoor_kit_fuzz PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(quenmoor_kit_fuzz PRIVATE ${QUENMOOR_FUZZ_FLAGS})
  target_link_libraries(quenmoor_kit_fuzz PUBLIC quenmoor_platform_libs Threads::Threads)

  add_library(quenmoor_game_fuzz STATIC ${GAME_SOURCES})
  target_include_directories(quenmoor_game_fuzz PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(quenmoor_game_fuzz PRIVATE ${QUENMOOR_FUZZ_FLAGS})
  target_link_libraries(quenmoor_game_fuzz PUBLIC quenmoor_kit_fuzz)

  file(GLOB FUZZ_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/fuzz/*_fuzz.cpp)
  set(QUENMOOR_FUZZ_TARGETS)
  foreach(source ${FUZZ_SOURCES})
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source})
    target_compile_options(${name} PRIVATE ${QUENMOOR_FUZZ_FLAGS})
    target_link_libraries(${name} PRIVATE quenmoor_game_fuzz)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    list(APPEND QUENMOOR_FUZZ_TARGETS ${name})
  endforeach()
  add_custom_target(quenmoor_fuzz DEPENDS ${QUENMOOR_FUZZ_TARGETS})
endif()
