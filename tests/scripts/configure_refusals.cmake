# cmake -DSRC=checkout -DWORK=scratch-folder -P configure_refusals.cmake
cmake_minimum_required(VERSION 3.24)
# Configures the checkout with one required library hidden at a time: each
# must stop the configure step with a message naming the Debian package.
set(cases
  "SDL2|-DCMAKE_DISABLE_FIND_PACKAGE_SDL2=ON|-|libsdl2-dev"
  "zlib|-DCMAKE_DISABLE_FIND_PACKAGE_ZLIB=ON|-|zlib1g-dev"
  "FreeType|-DCMAKE_DISABLE_FIND_PACKAGE_Freetype=ON|-|libfreetype-dev"
  "pkg-config|-DCMAKE_DISABLE_FIND_PACKAGE_PkgConfig=ON|-|Debian package pkg-config"
  "movie libraries|-DC9_TESTS=OFF|PKG_CONFIG_LIBDIR=${WORK}/none|libavformat-dev")
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 what)
  list(GET parts 1 flag)
  list(GET parts 2 envset)
  list(GET parts 3 want)
  file(REMOVE_RECURSE ${WORK}/cfg)
  set(envcmd)
  if(NOT envset STREQUAL "-")
    set(envcmd ${CMAKE_COMMAND} -E env ${envset})
  endif()
  execute_process(COMMAND ${envcmd} ${CMAKE_COMMAND} -S ${SRC} -B ${WORK}/cfg -G Ninja -DC9_TESTS=OFF -DC9_BENCH=OFF ${flag}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(rc EQUAL 0)
    message(FATAL_ERROR "without ${what} the configure step went on")
  endif()
  string(REPLACE "\n" " " joined "${err}")
  string(REGEX REPLACE " +" " " joined "${joined}")
  string(FIND "${joined}" "${want}" at)
  if(at LESS 0)
    message(FATAL_ERROR "without ${what} the configure step did not name ${want}:\n${err}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK}/cfg)
message(STATUS "each missing library named its package")
