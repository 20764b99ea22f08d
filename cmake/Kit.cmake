# The platform layer: the only code that sees SDL2, FreeType, fontconfig, vorbis, iconv or POSIX.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf)
pkg_check_modules(KITLIBS REQUIRED IMPORTED_TARGET vorbisfile freetype2 fontconfig)

file(GLOB_RECURSE KIT_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/kit/*.cpp)
add_library(quenmoor_kit STATIC ${KIT_SOURCES})
target_include_directories(quenmoor_kit PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(quenmoor_kit PUBLIC PkgConfig::SDL2 PkgConfig::KITLIBS Threads::Threads)
