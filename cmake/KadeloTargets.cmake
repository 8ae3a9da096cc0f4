option(KADELO_WERROR "Treat compiler warnings as errors" OFF)

# Warnings and sanitizers travel with every target through this interface target.
add_library(kadelo_build_options INTERFACE)
target_compile_options(kadelo_build_options INTERFACE -Wall -Wextra -Wpedantic)
if(KADELO_WERROR)
  target_compile_options(kadelo_build_options INTERFACE -Werror)
endif()
target_compile_definitions(kadelo_build_options INTERFACE
  QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER)
if(KADELO_SANITIZE)
  target_compile_options(kadelo_build_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(kadelo_build_options INTERFACE -fsanitize=address,undefined)
endif()

# kadelo_include_folder(target scope [source folder]): lets target (and, PUBLIC, whoever links
# it) include the headers of one source folder (the current one unless given) by their path from
# the repository root, and no other folder's: build/.../include/<folder> links to the source
# folder. A header of another subsystem is then found only through a link to its library.
function(kadelo_include_folder target scope)
  set(source ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARGC GREATER 2)
    set(source ${ARGV2})
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${source})
  string(MAKE_C_IDENTIFIER ${folder} tag)
  set(root ${CMAKE_CURRENT_BINARY_DIR}/include-${tag})
  if(source STREQUAL CMAKE_CURRENT_SOURCE_DIR)
    set(root ${CMAKE_CURRENT_BINARY_DIR}/include)
  endif()
  cmake_path(GET folder PARENT_PATH parent)
  file(MAKE_DIRECTORY ${root}/${parent})
  file(CREATE_LINK ${source} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} ${scope} ${root})
endfunction()

# kadelo_library(name SOURCES ... LINKS ...): a static library of one subsystem.
function(kadelo_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  kadelo_include_folder(${name} PUBLIC)
  target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE kadelo_build_options)
endfunction()
