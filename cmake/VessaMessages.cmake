# The header that names a program's messages, kept up to date from its message catalogue:
#
#   vessa_message_header(app CATALOGUE messages.json [NAMESPACE Msg] [HEADER Messages.h])
#
# runs `lngtool message-header` whenever the catalogue (or lngtool) changes, and lets the
# sources of `app`, and of what links it, include the header by its name
# (#include "Messages.h"). Code then calls
# GetLangStr(Msg::ConfirmExit), and a name the catalogue lacks does not compile.
function(vessa_message_header target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "CATALOGUE;NAMESPACE;HEADER" "")
  if(NOT ARG_CATALOGUE)
    message(FATAL_ERROR "vessa_message_header(${target}): CATALOGUE is missing")
  endif()
  if(NOT ARG_NAMESPACE)
    set(ARG_NAMESPACE Msg)
  endif()
  if(NOT ARG_HEADER)
    set(ARG_HEADER Messages.h)
  endif()
  get_filename_component(catalogue ${ARG_CATALOGUE} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  set(directory ${CMAKE_CURRENT_BINARY_DIR}/${target}-messages)
  set(header ${directory}/${ARG_HEADER})
  # Within this project lngtool is built first; from the installed package it is there.
  get_target_property(lngtool Vessa::lngtool ALIASED_TARGET)
  if(NOT lngtool)
    set(lngtool $<TARGET_FILE:Vessa::lngtool>)
  endif()
  add_custom_command(OUTPUT ${header}
    COMMAND $<TARGET_FILE:Vessa::lngtool> message-header ${catalogue} -o ${header}
            --namespace ${ARG_NAMESPACE}
    DEPENDS ${catalogue} ${lngtool}
    COMMENT "Naming the messages of ${ARG_CATALOGUE} in ${ARG_HEADER}"
    VERBATIM)
  target_sources(${target} PRIVATE ${header})
  target_include_directories(${target} PUBLIC ${directory})
endfunction()
