# The wall between the game and the platform, raised by every build rather than by a separate
# check: a game library does not compile until tools/check-boundary.sh passes on the game's code,
# rerun whenever a game file or a door header changes, and once built, its calls out must pass
# tools/check-platform-calls.sh, rerun whenever the library changes. The program's own files, which
# the library leaves out, have their calls checked before it links (quenmoor_guard_program). Each
# takes a moment.
set(QUENMOOR_BOUNDARY_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../tools/check-boundary.sh)
set(QUENMOOR_PLATFORM_CALLS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../tools/check-platform-calls.sh)

function(quenmoor_guard_boundary target root)
  file(GLOB_RECURSE guarded CONFIGURE_DEPENDS
    ${root}/app/*.cpp ${root}/app/*.h
    ${root}/engine/*.cpp ${root}/engine/*.h
    ${root}/text/*.cpp ${root}/text/*.h
    ${root}/model/*.cpp ${root}/model/*.h
    ${root}/screens/*.cpp ${root}/screens/*.h)
  file(GLOB door CONFIGURE_DEPENDS ${root}/kit/*.h)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.boundary)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${QUENMOOR_BOUNDARY_SCRIPT} ${root}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${guarded} ${door} ${QUENMOOR_BOUNDARY_SCRIPT}
    COMMENT "Checking that ${target} reaches the platform only through the kit"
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
  add_dependencies(${program} ${library}_platform_calls)
  add_custom_command(TARGET ${program} PRE_LINK
    COMMAND ${QUENMOOR_PLATFORM_CALLS_SCRIPT}
      $<TARGET_FILE:${library}> $<TARGET_OBJECTS:${program}>
    COMMENT "Checking that ${program} calls the platform only through the kit"
    VERBATIM)
endfunction()
