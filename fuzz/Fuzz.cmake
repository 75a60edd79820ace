# libFuzzer targets (clang only; the "fuzz" preset): record parsing and write-back, the scene and
# template loader, and the headless command set, built with coverage, address and
# undefined-behaviour checks. The loader plays on the test assets and needs the engine only; the
# record target takes the game's record and progress files; the command target is the whole game
# (its scenes, components and commands) on the game's own assets, as `velunara --headless` runs.
# The save-code target reads codes as an import does (platform/savecode.h).
# Seeds live in fuzz/corpus/<target>/.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "The fuzz targets need clang (libFuzzer): use the 'fuzz' preset")
endif()

file(GLOB FUZZ_PROGRESS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/game/progress/*.cpp)
add_executable(fuzz_records ${CMAKE_SOURCE_DIR}/fuzz/FuzzRecords.cpp ${FUZZ_PROGRESS}
  ${CMAKE_SOURCE_DIR}/src/game/economy/AllSateData.cpp)
target_link_libraries(fuzz_records PRIVATE velunara_core)

add_executable(fuzz_templates ${CMAKE_SOURCE_DIR}/fuzz/FuzzTemplates.cpp)
target_link_libraries(fuzz_templates PRIVATE velunara_core)

add_executable(fuzz_commands ${CMAKE_SOURCE_DIR}/fuzz/FuzzCommands.cpp)
target_link_libraries(fuzz_commands PRIVATE ${VELUNARA_WHOLE} velunara_headless)
target_compile_definitions(fuzz_commands PRIVATE
  VELUNARA_GAME_ASSETS="${CMAKE_SOURCE_DIR}/assets")

add_executable(fuzz_savecode ${CMAKE_SOURCE_DIR}/fuzz/FuzzSaveCode.cpp)
target_link_libraries(fuzz_savecode PRIVATE velunara_core)

foreach(t fuzz_records fuzz_templates fuzz_commands fuzz_savecode)
  target_compile_definitions(${t} PRIVATE VELUNARA_FUZZ_ASSETS="${CMAKE_SOURCE_DIR}/tests/assets")
  target_link_options(${t} PRIVATE -fsanitize=fuzzer)
endforeach()
