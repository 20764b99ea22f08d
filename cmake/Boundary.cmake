# The wall between the game and the platform, raised by every build rather than by a separate
# check. Each game object is compiled through tools/check-boundary.sh, which first reads the
# includes the preprocessor acts on and stops that compile on a platform one; the game library
# does not compile while a link stands in the game's folders; and once built, the library's calls
# out must pass tools/check-platform-calls.sh, rerun whenever the library changes. The program's
# own files, which the library leaves out, are compiled the same way and have their calls checked
# before it links (quenmoor_guard_program).
set(QUENMOOR_BOUNDARY_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../tools/check-boundary.sh)
set(QUENMOOR_PLATFORM_CALLS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../tools/check-platform-calls.sh)

# Where this compiler, with these flags, opens its standard headers: a <name> include in game code
# must open its header there.
function(quenmoor_standard_header_dir result)
  set(probe ${CMAKE_BINARY_DIR}/quenmoor_standard_header.cpp)
  file(WRITE ${probe} "#include <version>\n")
  separate_arguments(flags UNIX_COMMAND "${CMAKE_CXX_FLAGS}")
  execute_process(
    COMMAND ${CMAKE_CXX_COMPILER} ${flags} ${CMAKE_CXX${CMAKE_CXX_STANDARD}_STANDARD_COMPILE_OPTION}
      -E ${probe}
    OUTPUT_VARIABLE preprocessed ERROR_QUIET)
  if(NOT preprocessed MATCHES "\n# [0-9]+ \"([^\"]*)/version\" 1")
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not say where its standard headers are")
  endif()
  cmake_path(SET dir NORMALIZE "${CMAKE_MATCH_1}")
  set(${result} ${dir} PARENT_SCOPE)
endfunction()

# Compiles the target's objects through the include check, ahead of any launcher already set.
function(quenmoor_check_includes target root)
  set(asked "${CMAKE_CXX_COMPILER} ${CMAKE_CXX_FLAGS}")
  if(NOT "${QUENMOOR_STANDARD_HEADER_ASKED}" STREQUAL "${asked}")
    quenmoor_standard_header_dir(dir)
    set(QUENMOOR_STANDARD_HEADER_DIR ${dir} CACHE INTERNAL "")
    set(QUENMOOR_STANDARD_HEADER_ASKED "${asked}" CACHE INTERNAL "")
  endif()
  get_target_property(launcher ${target} CXX_COMPILER_LAUNCHER)
  if(NOT launcher)
    set(launcher "")
  endif()
  set_property(TARGET ${target} PROPERTY CXX_COMPILER_LAUNCHER
    ${QUENMOOR_BOUNDARY_SCRIPT} ${root} ${QUENMOOR_STANDARD_HEADER_DIR} ${launcher})
endfunction()

function(quenmoor_guard_boundary target root)
  quenmoor_check_includes(${target} ${root})
  set_property(TARGET ${target} PROPERTY QUENMOOR_SOURCE_ROOT ${root})
  file(GLOB_RECURSE guarded CONFIGURE_DEPENDS
    ${root}/app/*.cpp ${root}/app/*.h
    ${root}/engine/*.cpp ${root}/engine/*.h
    ${root}/text/*.cpp ${root}/text/*.h
    ${root}/model/*.cpp ${root}/model/*.h
    ${root}/screens/*.cpp ${root}/screens/*.h)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.boundary)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${QUENMOOR_BOUNDARY_SCRIPT} ${root}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${guarded} ${QUENMOOR_BOUNDARY_SCRIPT}
    COMMENT "Checking that ${target} is read from its own files"
    VERBATIM)
  add_custom_target(${target}_boundary DEPENDS ${stamp})
  add_dependencies(${target} ${target}_boundary)

  set(calls ${CMAKE_CURRENT_BINARY_DIR}/${target}.platform-calls)
  add_custom_command(OUTPUT ${calls}
    COMMAND ${QUENMOOR_PLATFORM_CALLS_SCRIPT} $<TARGET_FILE:${target}>
    COMMAND ${CMAKE_COMMAND} -E touch ${calls}
    DEPENDS ${target} ${QUENMOOR_PLATFORM_CALLS_SCRIPT}
    COMMENT "Checking that ${target} calls the platform only through the kit"
    VERBATIM)
  add_custom_target(${target}_platform_calls ALL DEPENDS ${calls})
endfunction()

# The program links only once its game library's calls pass and then the calls of its own files,
# read with the library's, pass too.
function(quenmoor_guard_program program library)
  get_target_property(root ${library} QUENMOOR_SOURCE_ROOT)
  quenmoor_check_includes(${program} ${root})
  add_dependencies(${program} ${library}_platform_calls)
  add_custom_command(TARGET ${program} PRE_LINK
    COMMAND ${QUENMOOR_PLATFORM_CALLS_SCRIPT}
      $<TARGET_FILE:${library}> $<TARGET_OBJECTS:${program}>
    COMMENT "Checking that ${program} calls the platform only through the kit"
    VERBATIM)
endfunction()
