# One static library per top-level source folder; every .cpp below it belongs to it.
set(C9_LIBS "" CACHE INTERNAL "")

function(c9_library name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ZLIB::ZLIB Threads::Threads)
  set(C9_LIBS ${C9_LIBS} ${name} CACHE INTERNAL "")
endfunction()

# The subsystems call each other both ways; link them as one group.
function(c9_link_all target)
  target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${C9_LIBS}>" ZLIB::ZLIB Threads::Threads)
  target_link_libraries(${target} PRIVATE ${C9_SDL_TARGET})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
endfunction()
