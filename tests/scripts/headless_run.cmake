# cmake -DGAME=calvora9 -DWORK=scratch-folder -DFRAMES=N -P headless_run.cmake
# Runs the game headless with the default data folder, in a settings folder of
# its own, and holds it to a clean run: exit code 0, the frames it was asked
# for reported, and nothing on standard error (a boot that loses an archive,
# its sound or its settings says so there).
cmake_minimum_required(VERSION 3.24)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(ENV{XDG_DOCUMENTS_DIR} ${WORK}/docs)
set(ENV{C9_REGISTRY} ${WORK}/no-registry.txt)
execute_process(COMMAND ${GAME} --headless --frames ${FRAMES}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game ended with ${rc}:\n${err}")
endif()
if(NOT out STREQUAL "calvora9: ran ${FRAMES} frames\n")
  message(FATAL_ERROR "the game did not report its ${FRAMES} frames: \"${out}\"")
endif()
if(NOT err STREQUAL "")
  message(FATAL_ERROR "the game complained:\n${err}")
endif()
if(NOT EXISTS "${WORK}/docs/MIRVAL/Calvora 9")
  message(FATAL_ERROR "the game made no settings folder in ${WORK}/docs")
endif()
