# Sourced by the boundary tests.
# write_probe_project ROOT DIR: writes into DIR a small game library, built from DIR/engine and
# DIR/text, and a program, built from DIR/app/main.cpp, both guarded the way the real ones are
# (ROOT's cmake/Boundary.cmake), beside ROOT's kit header. The tests add the game files.
write_probe_project() {
  local root=$1 src=$2
  mkdir -p "$src/app" "$src/engine" "$src/text" "$src/kit"
  cp "$root/kit/kit.h" "$src/kit/kit.h"
  cat >"$src/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.25)
project(BoundaryProbe LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
include($root/cmake/Boundary.cmake)
file(GLOB game_sources CONFIGURE_DEPENDS engine/*.cpp text/*.cpp)
add_library(game STATIC \${game_sources})
target_include_directories(game PRIVATE \${CMAKE_CURRENT_SOURCE_DIR})
quenmoor_guard_boundary(game \${CMAKE_CURRENT_SOURCE_DIR})
add_executable(program app/main.cpp)
target_link_libraries(program PRIVATE game)
quenmoor_guard_program(program game)
EOF
}
