# Adds the messages that code asks for by identifier to a language file in lngtool's JSON
# form (what `lngtool export` writes). Run with cmake -P:
#   cmake -DINPUT=<exported.json> -DMESSAGES=<messages.json> -DOUTPUT=<out.json> -P AddMessages.cmake
# MESSAGES holds {"Idents": [{"Ident": 21, "Font": 0, "Str": "..."}, ...]}, in ascending
# order. Each goes after the captured texts, so every identifier must lie above the largest
# one present: a message never takes over a form text's identifier, and the identifier
# table stays in the ascending order that look-ups by identifier need.

file(READ "${INPUT}" document)
string(JSON format GET "${document}" Format)
if(NOT format STREQUAL "lngtool-json 1")
  message(FATAL_ERROR "${INPUT}: not lngtool's JSON form (Format is \"${format}\")")
endif()
file(READ "${MESSAGES}" messages)

string(JSON count LENGTH "${document}" Idents)
set(last 0)
if(count GREATER 0)
  math(EXPR at "${count} - 1")
  string(JSON last GET "${document}" Idents ${at} Ident)
endif()

string(JSON added LENGTH "${messages}" Idents)
if(added GREATER 0)
  math(EXPR end "${added} - 1")
  foreach(i RANGE ${end})
    string(JSON entry GET "${messages}" Idents ${i})
    string(JSON ident GET "${entry}" Ident)
    if(NOT ident GREATER last)
      message(FATAL_ERROR "${MESSAGES}: identifier ${ident} is not above ${last}, the largest "
                          "identifier of ${INPUT}; choose a larger one")
    endif()
    string(JSON document SET "${document}" Idents ${count} "${entry}")
    math(EXPR count "${count} + 1")
    set(last ${ident})
  endforeach()
endif()
file(WRITE "${OUTPUT}" "${document}\n")
