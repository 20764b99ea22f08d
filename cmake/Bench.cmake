# Google Benchmark programs: each bench/<name>.cpp is its own program bench_<name>, linked with the
# game. A file may define main (BENCHMARK_MAIN or its own); otherwise benchmark_main provides one.
find_package(benchmark REQUIRED)

# These measure the SDL backend or its parts directly, so they see the platform libraries.
set(SDL_BENCHES busy_screens_sdl even_frames kit_frame large_images mixer_stream)

file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/*.cpp)
foreach(source IN LISTS BENCH_SOURCES)
  get_filename_component(name ${source} NAME_WE)
  add_executable(bench_${name} ${source})
  target_link_libraries(bench_${name} PRIVATE
    quenmoor_game benchmark::benchmark benchmark::benchmark_main)
  if(name IN_LIST SDL_BENCHES)
    target_link_libraries(bench_${name} PRIVATE quenmoor_platform_libs)
  endif()
endforeach()

# The baselines of tools/measure-startup.sh: the game's window alone, presented once or at 60
# frames a second.
foreach(name bare_window bare_loop)
  add_executable(measure_${name} ${PROJECT_SOURCE_DIR}/tools/measure-startup/${name}.cpp)
  target_link_libraries(measure_${name} PRIVATE quenmoor_kit quenmoor_platform_libs)
endforeach()
