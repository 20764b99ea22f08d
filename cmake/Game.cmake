# The game's own code. Its literals are Shift-JIS in the program, as the data files are.
set(QUENMOOR_CHARSET_FLAGS -finput-charset=UTF-8 -fexec-charset=CP932)

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/app/*.cpp
  ${PROJECT_SOURCE_DIR}/engine/*.cpp
  ${PROJECT_SOURCE_DIR}/text/*.cpp
  ${PROJECT_SOURCE_DIR}/model/*.cpp
  ${PROJECT_SOURCE_DIR}/screens/*.cpp)
list(REMOVE_ITEM GAME_SOURCES ${PROJECT_SOURCE_DIR}/app/main.cpp)

add_library(quenmoor_game STATIC ${GAME_SOURCES})
target_include_directories(quenmoor_game PUBLIC ${PROJECT_SOURCE_DIR})
target_compile_options(quenmoor_game PUBLIC ${QUENMOOR_CHARSET_FLAGS})
target_link_libraries(quenmoor_game PUBLIC quenmoor_kit)
include(${CMAKE_CURRENT_LIST_DIR}/Boundary.cmake)
quenmoor_guard_boundary(quenmoor_game ${PROJECT_SOURCE_DIR})

add_executable(quenmoor ${PROJECT_SOURCE_DIR}/app/main.cpp)
target_link_libraries(quenmoor PRIVATE quenmoor_game)
quenmoor_guard_program(quenmoor quenmoor_game)
