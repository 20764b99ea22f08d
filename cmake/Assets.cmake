# Generated content: images drawn with Cairo and sounds rendered and encoded with libvorbisenc
# at build time into the data folder, re-made only when a generator changes.
pkg_check_modules(ASSET_IMAGE_LIBS REQUIRED IMPORTED_TARGET cairo libjpeg)
pkg_check_modules(ASSET_SOUND_LIBS REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
pkg_check_modules(ASSET_CHECK_LIBS REQUIRED IMPORTED_TARGET cairo libjpeg vorbisfile)

# The generators run on every build of the game, also in Debug and sanitizer builds.
set(QUENMOOR_GENERATOR_FLAGS -O2)

# The generators' shared main: the output files written on as many threads as the build allows.
add_library(quenmoor_file_jobs STATIC ${PROJECT_SOURCE_DIR}/tools/jobs/file_jobs.cpp)
target_include_directories(quenmoor_file_jobs PUBLIC ${PROJECT_SOURCE_DIR})
target_compile_options(quenmoor_file_jobs PRIVATE ${QUENMOOR_GENERATOR_FLAGS})
target_link_libraries(quenmoor_file_jobs PUBLIC Threads::Threads)

file(GLOB GENIMAGES_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/genimages/*.cpp)
add_executable(quenmoor_genimages ${GENIMAGES_SOURCES})
target_compile_options(quenmoor_genimages PRIVATE ${QUENMOOR_GENERATOR_FLAGS})
target_link_libraries(quenmoor_genimages PRIVATE PkgConfig::ASSET_IMAGE_LIBS quenmoor_file_jobs)

# The synthesis is a library of its own, so that its tests can render without encoding.
file(GLOB GENSOUNDS_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/gensounds/*.cpp)
list(REMOVE_ITEM GENSOUNDS_SOURCES ${PROJECT_SOURCE_DIR}/tools/gensounds/main.cpp)
add_library(quenmoor_gensounds_core STATIC ${GENSOUNDS_SOURCES})
target_include_directories(quenmoor_gensounds_core PUBLIC
  ${PROJECT_SOURCE_DIR}/tools/gensounds ${PROJECT_SOURCE_DIR})
target_compile_options(quenmoor_gensounds_core PRIVATE ${QUENMOOR_GENERATOR_FLAGS})
target_link_libraries(quenmoor_gensounds_core PUBLIC PkgConfig::ASSET_SOUND_LIBS)

add_executable(quenmoor_gensounds ${PROJECT_SOURCE_DIR}/tools/gensounds/main.cpp)
target_compile_options(quenmoor_gensounds PRIVATE ${QUENMOOR_GENERATOR_FLAGS})
target_link_libraries(quenmoor_gensounds PRIVATE quenmoor_gensounds_core quenmoor_file_jobs)

# The fixed images and the sounds are named once, in the header the game and the generators use;
# the portraits, in the image generator's own header.
set(QUENMOOR_ASSET_LISTS
  ${PROJECT_SOURCE_DIR}/engine/asset_files.h ${PROJECT_SOURCE_DIR}/tools/genimages/portrait_files.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QUENMOOR_ASSET_LISTS})
set(asset_list "")
foreach(list_file ${QUENMOOR_ASSET_LISTS})
  file(READ ${list_file} list_text)
  string(APPEND asset_list "${list_text}")
endforeach()
string(REGEX MATCHALL "\"[^\"]+\\.(png|jpg)\"" QUENMOOR_IMAGE_NAMES "${asset_list}")
string(REGEX MATCHALL "\"[^\"]+\\.ogg\"" QUENMOOR_SOUND_NAMES "${asset_list}")
list(TRANSFORM QUENMOOR_IMAGE_NAMES REPLACE "\"" "")
list(TRANSFORM QUENMOOR_SOUND_NAMES REPLACE "\"" "")
list(TRANSFORM QUENMOOR_IMAGE_NAMES PREPEND ${QUENMOOR_DATA}/graph/ OUTPUT_VARIABLE QUENMOOR_IMAGE_FILES)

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
if(QUENMOOR_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
  file(GLOB ASSET_TEST_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/assets/*.cpp)
  add_executable(quenmoor_asset_tests ${ASSET_TEST_SOURCES})
  target_link_libraries(quenmoor_asset_tests PRIVATE
    quenmoor_gensounds_core quenmoor_file_jobs PkgConfig::ASSET_CHECK_LIBS GTest::gtest_main)
  target_compile_definitions(quenmoor_asset_tests PRIVATE
    QUENMOOR_DATA_DIR="${QUENMOOR_DATA}"
    QUENMOOR_GENIMAGES="$<TARGET_FILE:quenmoor_genimages>"
    QUENMOOR_GENSOUNDS="$<TARGET_FILE:quenmoor_gensounds>")
  add_dependencies(quenmoor_asset_tests quenmoor_assets)
  gtest_discover_tests(quenmoor_asset_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endif()
