# cmake -DPY=python3 -DCHECK=scripts/interim-list.py -DPAGE=docs/interim.md -DWORK=scratch-folder -P interim_refusal.cmake
cmake_minimum_required(VERSION 3.24)
# The interim list's check on a tree of two stand-ins: the page with one line
# each passes; a stand-in left off, a line for a file that is gone, a line
# twice, a note beside the list, a line whose answer is not its file's, and a
# stand-in that says nothing each fail and are named.
file(REMOVE_RECURSE ${WORK})
# The page's heading as the script writes it: everything before the first line.
file(READ ${PAGE} page)
string(FIND "${page}" "\n- " at)
math(EXPR at "${at} + 1")
string(SUBSTRING "${page}" 0 ${at} head)
file(WRITE ${WORK}/src/match/core/clock_interim.cpp "// Least body: the clock stands at 0.\nint mtClockNow() { return 0; }\n")
file(WRITE ${WORK}/src/net/link_interim.cpp "// Least bodies: no peer answers.\nint netPeer() { return 0; }\n")
set(one "- `src/match/core/clock_interim.cpp`: `mtClockNow`. Least body: the clock stands at 0.\n")
set(two "- `src/net/link_interim.cpp`: `netPeer`. Least bodies: no peer answers.\n")

function(run want_rc body)
  file(WRITE ${WORK}/docs/interim.md "${head}${body}")
  execute_process(COMMAND ${PY} ${CHECK} --check --root ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL want_rc)
    message(FATAL_ERROR "interim check gave ${rc}, wanted ${want_rc}:\n${out}${err}")
  endif()
  foreach(want ${ARGN})
    string(FIND "${out}" "${want}" found)
    if(found LESS 0)
      message(FATAL_ERROR "the check did not name '${want}':\n${out}")
    endif()
  endforeach()
endfunction()

run(0 "${one}${two}")
run(1 "${one}" "src/net/link_interim.cpp is not listed")
run(1 "${one}${two}- `src/ui/gone_interim.cpp`: `uiGone`. Least body.\n" "src/ui/gone_interim.cpp is not a stand-in file")
run(1 "${one}${two}${one}" "clock_interim.cpp is listed twice")
run(1 "${one}${two}\nBefore the clock was built the match stood still.\n" "is not a stand-in's line")
run(1 "${one}- `src/net/link_interim.cpp`: `netPeer`. Least bodies: the peer always answers.\n"
    "link_interim.cpp's line does not say what its file's comment answers")
file(WRITE ${WORK}/src/net/link_interim.cpp "int netPeer() { return 0; }\n")
run(1 "${one}- `src/net/link_interim.cpp`: `netPeer`\n" "link_interim.cpp: its opening comment does not say")
file(REMOVE_RECURSE ${WORK})
message(STATUS "the interim check refused each stale page and passed the true one")
