# Layers: a library may include its own headers and those of the libraries it depends on,
# nothing above them. Every include names its header from the repository root, which is the
# include directory of every library, so no include directory can keep a layer from reaching
# up; a check that runs before a library is compiled does. It reads the includes of the
# library's own files and fails the build on one that names a header of the repository that
# is neither the library's nor that of a library it depends on (directly or further down):
#
#   vessa_layer(vessa_thing DEPENDS vessa_langfile)      after the library and its headers
#
# A library's files are its sources and its header set; a header that only its own sources
# include is listed among its sources.

set(VESSA_LAYER_CHECK ${CMAKE_CURRENT_LIST_DIR}/CheckLayerIncludes.cmake)

# The files of `target` as absolute paths: its sources and its header set, without the
# objects of other targets and generated files.
function(vessa_layer_own_files target out)
  get_target_property(directory ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  get_target_property(headers ${target} HEADER_SET)
  set(files "")
  foreach(file IN LISTS sources headers)
    if(file MATCHES "^\\$<" OR file MATCHES "-NOTFOUND$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${directory} NORMALIZE)
    if(EXISTS ${file})
      list(APPEND files ${file})
    endif()
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# Records which headers `target` may include and checks, whenever it is built, that its own
# files include no others.
function(vessa_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "DEPENDS")
  vessa_layer_own_files(${target} own)
  set(below "")
  foreach(dependency IN LISTS arg_DEPENDS)
    get_property(known GLOBAL PROPERTY VESSA_LAYER_${dependency} SET)
    if(NOT known)
      message(FATAL_ERROR "vessa_layer(${target}): ${dependency} is no layer declared before it")
    endif()
    get_property(files GLOBAL PROPERTY VESSA_LAYER_${dependency})
    list(APPEND below ${files})
  endforeach()
  list(REMOVE_DUPLICATES below)
  set(allowed ${own} ${below})
  list(REMOVE_DUPLICATES allowed)
  set_property(GLOBAL PROPERTY VESSA_LAYER_${target} ${allowed})

  # A target made of its layers' objects has no files of its own to check.
  set(checked ${own})
  list(REMOVE_ITEM checked ${below})
  if(NOT checked)
    return()
  endif()
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}.layer)
  string(REPLACE ";" "\n" checked_lines "${checked}")
  string(REPLACE ";" "\n" allowed_lines "${allowed}")
  file(GENERATE OUTPUT ${list_file} CONTENT
    "[checked]\n${checked_lines}\n[allowed]\n${allowed_lines}\n")
  string(REPLACE ";" ", " depends "${arg_DEPENDS}")
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.layer-checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DTARGET=${target} "-DDEPENDS=${depends}"
            -DLAYER_FILE=${list_file} -DROOT=${PROJECT_SOURCE_DIR}
            -DBUILD_ROOT=${PROJECT_BINARY_DIR} -DSTAMP=${stamp} -P ${VESSA_LAYER_CHECK}
    DEPENDS ${checked} ${list_file} ${VESSA_LAYER_CHECK}
    COMMENT "Checking that ${target} includes nothing above it"
    VERBATIM)
  add_custom_target(${target}_layer_check DEPENDS ${stamp})
  add_dependencies(${target} ${target}_layer_check)
endfunction()
