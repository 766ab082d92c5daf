# Every header compiles on its own: one generated source per src/**/*.h that
# includes just that header, built as an object library with the normal build.
# A source is rewritten only when the list of headers changes, so an object is
# rebuilt only when its header (or what that includes) changes.
file(GLOB_RECURSE PLINTHAR_HEADERS CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/src/*.h)
set(PLINTHAR_HEADER_CHECK_SOURCES)
foreach(h ${PLINTHAR_HEADERS})
  string(REGEX REPLACE "\\.h$" ".cpp" cpp ${h})
  set(out ${CMAKE_BINARY_DIR}/header_check/${cpp})
  set(PLINTHAR_HEADER "${h}")
  configure_file(${CMAKE_SOURCE_DIR}/cmake/header_check.cpp.in ${out} @ONLY)
  list(APPEND PLINTHAR_HEADER_CHECK_SOURCES ${out})
endforeach()
add_library(header_check OBJECT ${PLINTHAR_HEADER_CHECK_SOURCES})
target_include_directories(header_check PRIVATE ${CMAKE_SOURCE_DIR}/src)
# The engine's libraries for their include folders; nothing is linked.
target_link_libraries(header_check PRIVATE plinthar_lib)
