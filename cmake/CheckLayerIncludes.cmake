# Run by the build before a library is compiled (see VessaLayers.cmake): fails when one of the
# library's files includes a header of the repository that the library may not include, and
# touches STAMP when none does.
#
#   cmake -DTARGET=<library> -DDEPENDS=<what it depends on> -DLAYER_FILE=<target>.layer
#         -DROOT=<repository> -DBUILD_ROOT=<build tree> -DSTAMP=<file> -P CheckLayerIncludes.cmake
#
# LAYER_FILE holds after a line "[checked]" the files to read and after "[allowed]" the
# headers they may include, one absolute path a line.
# Headers outside the repository and generated ones in the build tree are not the layers'
# business.

cmake_minimum_required(VERSION 3.25)

file(STRINGS ${LAYER_FILE} layer)
list(FIND layer "[allowed]" split)
math(EXPR checked_count "${split} - 1")
list(SUBLIST layer 1 ${checked_count} checked)
math(EXPR first_allowed "${split} + 1")
list(SUBLIST layer ${first_allowed} -1 allowed)
if(DEPENDS STREQUAL "")
  set(may "only its own headers")
else()
  set(may "its own headers and those of ${DEPENDS} and what they depend on")
endif()

# The header an include names, as an absolute path, or nothing when it is not the repository's.
function(resolve_include file delimiter name out)
  set(${out} "" PARENT_SCOPE)
  set(candidates ${ROOT}/${name})
  if(delimiter STREQUAL "\"")
    # A quoted include is looked for beside the including file first.
    cmake_path(GET file PARENT_PATH directory)
    list(PREPEND candidates ${directory}/${name})
  endif()
  foreach(candidate IN LISTS candidates)
    cmake_path(NORMAL_PATH candidate)
    if(NOT EXISTS ${candidate} OR IS_DIRECTORY ${candidate})
      continue()
    endif()
    cmake_path(IS_PREFIX ROOT ${candidate} NORMALIZE inside)
    cmake_path(IS_PREFIX BUILD_ROOT ${candidate} NORMALIZE generated)
    if(inside AND NOT generated)
      set(${out} ${candidate} PARENT_SCOPE)
    endif()
    return()
  endforeach()
endfunction()

# The number of the first line of `file` that holds `text`, for the message.
function(line_of file text out)
  file(READ ${file} content)
  string(FIND "${content}" "${text}" offset)
  string(SUBSTRING "${content}" 0 ${offset} before)
  string(REGEX REPLACE "[^\n]" "" breaks "${before}")
  string(LENGTH "${breaks}" count)
  math(EXPR line "${count} + 1")
  set(${out} ${line} PARENT_SCOPE)
endfunction()

set(include_pattern "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
set(failed FALSE)
foreach(file IN LISTS checked)
  file(STRINGS ${file} includes REGEX "${include_pattern}")
  foreach(include IN LISTS includes)
    string(REGEX MATCH "${include_pattern}" directive "${include}")
    resolve_include(${file} "${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}" header)
    if(header STREQUAL "" OR header IN_LIST allowed)
      continue()
    endif()
    line_of(${file} "${directive}" line)
    cmake_path(RELATIVE_PATH header BASE_DIRECTORY ${ROOT} OUTPUT_VARIABLE shown_header)
    # Unwrapped, in the compilers' form, so that editors can go to the line.
    message(NOTICE "${file}:${line}: error: ${TARGET} includes ${shown_header}, which is above "
      "it or in no library; it may include ${may}")
    set(failed TRUE)
  endforeach()
endforeach()
if(failed)
  message(FATAL_ERROR "${TARGET} includes headers above its layer")
endif()
file(TOUCH ${STAMP})
