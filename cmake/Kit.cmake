# The platform layer: the only code that sees SDL2, FreeType, fontconfig, vorbis, iconv or POSIX.
# Its libraries are private, so game code does not even have their include paths; the few targets
# that reach into kit/sdl/ themselves link quenmoor_platform_libs.
pkg_check_modules(KIT_PLATFORM REQUIRED IMPORTED_TARGET
  sdl2 SDL2_image SDL2_ttf vorbisfile freetype2 fontconfig)
add_library(quenmoor_platform_libs INTERFACE)
target_link_libraries(quenmoor_platform_libs INTERFACE PkgConfig::KIT_PLATFORM)

file(GLOB_RECURSE KIT_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/kit/*.cpp)
add_library(quenmoor_kit STATIC ${KIT_SOURCES})
target_include_directories(quenmoor_kit PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(quenmoor_kit PRIVATE quenmoor_platform_libs PUBLIC Threads::Threads)
