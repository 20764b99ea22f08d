# Generated content: images drawn with Cairo and sounds rendered and encoded with libvorbisenc
# at build time into the data folder, re-made only when a generator changes.
pkg_check_modules(ASSET_IMAGE_LIBS REQUIRED IMPORTED_TARGET cairo libjpeg)
pkg_check_modules(ASSET_SOUND_LIBS REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
pkg_check_modules(ASSET_CHECK_LIBS REQUIRED IMPORTED_TARGET cairo libjpeg vorbisfile)

# The generators run on every build of the game, also in Debug and sanitizer builds.
set(QUENMOOR_GENERATOR_FLAGS -O2)

file(GLOB GENIMAGES_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/genimages/*.cpp)
add_executable(quenmoor_genimages ${GENIMAGES_SOURCES})
target_compile_options(quenmoor_genimages PRIVATE ${QUENMOOR_GENERATOR_FLAGS})
target_link_libraries(quenmoor_genimages PRIVATE PkgConfig::ASSET_IMAGE_LIBS Threads::Threads)

# The synthesis is a library of its own, so that its tests can render without encoding.
file(GLOB GENSOUNDS_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/gensounds/*.cpp)
list(REMOVE_ITEM GENSOUNDS_SOURCES ${PROJECT_SOURCE_DIR}/tools/gensounds/main.cpp)
add_library(quenmoor_gensounds_core STATIC ${GENSOUNDS_SOURCES})
target_include_directories(quenmoor_gensounds_core PUBLIC ${PROJECT_SOURCE_DIR}/tools/gensounds)
target_compile_options(quenmoor_gensounds_core PRIVATE ${QUENMOOR_GENERATOR_FLAGS})
target_link_libraries(quenmoor_gensounds_core PUBLIC PkgConfig::ASSET_SOUND_LIBS)

add_executable(quenmoor_gensounds ${PROJECT_SOURCE_DIR}/tools/gensounds/main.cpp)
target_compile_options(quenmoor_gensounds PRIVATE ${QUENMOOR_GENERATOR_FLAGS})
target_link_libraries(quenmoor_gensounds PRIVATE quenmoor_gensounds_core Threads::Threads)

set(QUENMOOR_IMAGE_NAMES
  G001.jpg G002.jpg conversationwindow.jpg windowframe.png
  icon025.png icon019.png icon009.png icon026.png slider.png bar.png up.png down.png
  particle4u_2.png particle4u.png)
foreach(speaker orvel karvo sela)
  foreach(expression 1 2 3 4 5)
    list(APPEND QUENMOOR_IMAGE_NAMES ${speaker}0${expression}.png)
  endforeach()
endforeach()
list(TRANSFORM QUENMOOR_IMAGE_NAMES PREPEND ${QUENMOOR_DATA}/graph/ OUTPUT_VARIABLE QUENMOOR_IMAGE_FILES)

set(QUENMOOR_SOUND_NAMES
  S002.ogg S005.ogg S006.ogg S007.ogg S008.ogg
  B001+518824.ogg B002+352800.ogg B003+0.ogg B004+0.ogg B005+92482.ogg B006+432982.ogg
  B007+88200.ogg)
list(TRANSFORM QUENMOOR_SOUND_NAMES PREPEND ${QUENMOOR_DATA}/sound/ OUTPUT_VARIABLE QUENMOOR_SOUND_FILES)

add_custom_command(
  OUTPUT ${QUENMOOR_IMAGE_FILES}
  COMMAND quenmoor_genimages ${QUENMOOR_DATA}/graph
  DEPENDS quenmoor_genimages
  COMMENT "Drawing the images into ${QUENMOOR_DATA}/graph"
  VERBATIM)
add_custom_command(
  OUTPUT ${QUENMOOR_SOUND_FILES}
  COMMAND quenmoor_gensounds ${QUENMOOR_DATA}/sound
  DEPENDS quenmoor_gensounds
  COMMENT "Rendering the sounds into ${QUENMOOR_DATA}/sound"
  VERBATIM)
add_custom_target(quenmoor_assets ALL DEPENDS ${QUENMOOR_IMAGE_FILES} ${QUENMOOR_SOUND_FILES})

# Checks of the generated files: a program of its own, built without the game's charset flags.
find_package(GTest REQUIRED)
include(GoogleTest)
file(GLOB ASSET_TEST_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/assets/*.cpp)
add_executable(quenmoor_asset_tests ${ASSET_TEST_SOURCES})
target_link_libraries(quenmoor_asset_tests PRIVATE
  quenmoor_gensounds_core PkgConfig::ASSET_CHECK_LIBS GTest::gtest_main)
target_compile_definitions(quenmoor_asset_tests PRIVATE
  QUENMOOR_DATA_DIR="${QUENMOOR_DATA}"
  QUENMOOR_GENIMAGES="$<TARGET_FILE:quenmoor_genimages>"
  QUENMOOR_GENSOUNDS="$<TARGET_FILE:quenmoor_gensounds>")
add_dependencies(quenmoor_asset_tests quenmoor_assets)
gtest_discover_tests(quenmoor_asset_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
