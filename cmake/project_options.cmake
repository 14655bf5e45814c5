# Warnings and sanitizers are INTERFACE targets linked into every library and test.
add_library(pk_warnings INTERFACE)
target_compile_options(pk_warnings INTERFACE
  -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wpedantic -Wimplicit-fallthrough
  -Wconversion -Wsign-conversion -Wold-style-cast -Wnull-dereference -Wformat=2
  $<$<CXX_COMPILER_ID:GNU>:-Wduplicated-cond -Wduplicated-branches -Wlogical-op -Wuseless-cast>
  $<$<BOOL:${PK_WERROR}>:-Werror>)

add_library(pk_sanitizers INTERFACE)
if(PK_SANITIZE)
  target_compile_options(pk_sanitizers INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(pk_sanitizers INTERFACE -fsanitize=address,undefined)
endif()

add_library(pk_options INTERFACE)
target_link_libraries(pk_options INTERFACE pk_warnings pk_sanitizers)
target_include_directories(pk_options INTERFACE ${PROJECT_SOURCE_DIR}/src
  ${PROJECT_BINARY_DIR}/generated)
configure_file(${PROJECT_SOURCE_DIR}/cmake/version.h.in ${PROJECT_BINARY_DIR}/generated/version.h
  @ONLY)

# pk_subsystem(name deps...): one static library per subsystem folder, sources globbed
# so that adding a file needs no edit here.
function(pk_subsystem name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX ".*/main\\.cpp$")
  if(sources)
    add_library(pk_${name} STATIC ${sources})
    target_link_libraries(pk_${name} PUBLIC pk_options ${ARGN})
  else()
    # A subsystem with no sources yet is still a target the others can link.
    add_library(pk_${name} INTERFACE)
    target_link_libraries(pk_${name} INTERFACE pk_options ${ARGN})
  endif()
  add_library(pk::${name} ALIAS pk_${name})
endfunction()
