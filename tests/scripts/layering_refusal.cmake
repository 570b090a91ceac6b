# cmake -DPY=python3 -DCHECK=scripts/layering.py -DWORK=scratch-folder -P layering_refusal.cmake
cmake_minimum_required(VERSION 3.24)
# The layering check on a tree of four files: includes down the order and
# within a layer pass; one running up fails and names both files; listed, it
# passes again; a header beside its file counts by its folder.
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/src/runtime/heap.h "#pragma once\n")
file(WRITE ${WORK}/src/net/transport/link.h "#pragma once\n")
file(WRITE ${WORK}/src/match/core/ball.h "#pragma once\n")
file(WRITE ${WORK}/src/match/teamai/shape.h "#pragma once\n")
file(WRITE ${WORK}/src/match/core/ball.cpp "#include \"match/core/ball.h\"\n#include \"runtime/heap.h\"\n")
file(WRITE ${WORK}/src/net/transport/link.cpp "#include \"link.h\"\n#include \"match/core/ball.h\"\n")
file(MAKE_DIRECTORY ${WORK}/scripts)

function(run want_rc)
  execute_process(COMMAND ${PY} ${CHECK} --root ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL want_rc)
    message(FATAL_ERROR "layering check gave ${rc}, wanted ${want_rc}:\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

run(0)
# the match core reaching up to the team AI, and (beside its file) to net
file(APPEND ${WORK}/src/match/core/ball.cpp "#include \"match/teamai/shape.h\"\n")
file(WRITE ${WORK}/src/runtime/heap.cpp "#include \"heap.h\"\n#include \"net/transport/link.h\"\n")
run(1)
foreach(want "match/core/ball.cpp includes match/teamai/shape.h" "runtime/heap.cpp includes net/transport/link.h")
  string(FIND "${out}" "${want}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the check did not name '${want}':\n${out}")
  endif()
endforeach()
file(WRITE ${WORK}/scripts/layering-known.txt "# known\nmatch/core/ball.cpp -> match/teamai/shape.h\n")
run(1)
file(APPEND ${WORK}/scripts/layering-known.txt "runtime/heap.cpp -> net/transport/link.h\n")
run(0)
file(REMOVE_RECURSE ${WORK})
message(STATUS "the layering check refused the upward includes and passed the listed ones")
