# Shared settings for our own targets.
function(coilfire_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(COILFIRE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# A layer library: every .cpp under the folder (backend/ excluded, it has its own target).
# Libraries are linked whole so that classes registering themselves by name are never dropped.
function(coilfire_layer_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/backend/")
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  coilfire_warnings(${name})
endfunction()

# Links the three layers whole into an executable.
function(coilfire_link_game target)
  target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,coilfire_game>")
endfunction()
