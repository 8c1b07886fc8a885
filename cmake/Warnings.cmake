# Warnings every target of the project is built with.
add_library(glimmer_warnings INTERFACE)
target_compile_options(glimmer_warnings INTERFACE
  $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Woverloaded-virtual -Wimplicit-fallthrough>)
if(GLIMMER_WERROR)
  target_compile_options(glimmer_warnings INTERFACE -Werror)
endif()

# glimmer_add_library(NAME DIR [DEPS ...]): a static library of every source in
# DIR (not recursive), with the repository root as include root. A folder that
# holds only headers gives an interface library.
function(glimmer_add_library name dir)
  file(GLOB _srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(_srcs)
    add_library(${name} STATIC ${_srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE glimmer_warnings PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()
