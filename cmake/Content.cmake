# The sample case: compiled at build time from data-src/case into the five data files, plus the
# font and the save folder. The case compiler and its tests are plain UTF-8 programs.
find_package(yaml-cpp REQUIRED)

file(GLOB CASEC_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/casec/*.cpp)
list(REMOVE_ITEM CASEC_SOURCES ${PROJECT_SOURCE_DIR}/tools/casec/main.cpp)
add_library(casec_core STATIC ${CASEC_SOURCES})
target_include_directories(casec_core PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(casec_core PUBLIC yaml-cpp)

add_executable(casec ${PROJECT_SOURCE_DIR}/tools/casec/main.cpp)
target_link_libraries(casec PRIVATE casec_core)

set(QUENMOOR_CASE_DIR ${PROJECT_SOURCE_DIR}/data-src/case)
file(GLOB QUENMOOR_CASE_SOURCES CONFIGURE_DEPENDS ${QUENMOOR_CASE_DIR}/*.yaml)
set(QUENMOOR_CASE_FILES
  ${QUENMOOR_DATA}/eventdata.dat
  ${QUENMOOR_DATA}/openingdata.dat
  ${QUENMOOR_DATA}/startdata.dat
  ${QUENMOOR_DATA}/endingdata.dat
  ${QUENMOOR_DATA}/sourcedata.dat)
set(QUENMOOR_FONT_SOURCE /usr/share/fonts/opentype/ipaexfont-mincho/ipaexm.ttf)
set(QUENMOOR_FONT ${QUENMOOR_DATA}/font/ipaexm.ttf)
file(MAKE_DIRECTORY ${QUENMOOR_DATA}/save)

# The portrait check needs the generated images; without the image generator it is skipped.
function(quenmoor_content_after_assets)
  if(TARGET quenmoor_assets)
    add_dependencies(quenmoor_content quenmoor_assets)
  else()
    message(WARNING "No quenmoor_assets target: the case compiler does not check portrait files")
  endif()
endfunction()
# Assets.cmake is included after this file, so the question waits until the whole project is read.
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL quenmoor_content_after_assets)

add_custom_command(
  OUTPUT ${QUENMOOR_CASE_FILES}
  COMMAND casec --case ${QUENMOOR_CASE_DIR} --out ${QUENMOOR_DATA}
    "$<IF:$<TARGET_EXISTS:quenmoor_assets>,--graph;${QUENMOOR_DATA}/graph,--no-portrait-check>"
  DEPENDS casec ${QUENMOOR_CASE_SOURCES}
  COMMAND_EXPAND_LISTS
  COMMENT "Compiling the sample case"
  VERBATIM)

add_custom_command(
  OUTPUT ${QUENMOOR_FONT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUENMOOR_DATA}/font ${QUENMOOR_DATA}/save
  COMMAND ${CMAKE_COMMAND} -E copy ${QUENMOOR_FONT_SOURCE} ${QUENMOOR_FONT}
  DEPENDS ${QUENMOOR_FONT_SOURCE}
  COMMENT "Copying the game's font"
  VERBATIM)

add_custom_target(quenmoor_content ALL DEPENDS ${QUENMOOR_CASE_FILES} ${QUENMOOR_FONT})

# The compiler's tests and the walk through the shipped case's events.
if(QUENMOOR_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
  file(GLOB CASEC_TEST_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/content/*.cpp)
  add_executable(casec_tests ${CASEC_TEST_SOURCES})
  target_link_libraries(casec_tests PRIVATE casec_core GTest::gtest GTest::gtest_main)
  target_compile_definitions(casec_tests PRIVATE QUENMOOR_CASE_DIR="${QUENMOOR_CASE_DIR}")
  gtest_discover_tests(casec_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endif()
