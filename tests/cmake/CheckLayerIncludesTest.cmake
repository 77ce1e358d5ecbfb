# The layer check (cmake/CheckLayerIncludes.cmake) on a small tree: the library "low" owns
# low/, depends on "base" and may include their headers; high/ is a library above it and
# loose/ a header of no library. A case a row: the includes of low/Low.cpp, and the error the
# check gives for them, or none.
#
#   cmake -DCHECK=<CheckLayerIncludes.cmake> -DWORK=<scratch folder> -P CheckLayerIncludesTest.cmake
cmake_minimum_required(VERSION 3.25)

set(tree ${WORK}/tree)
file(REMOVE_RECURSE ${WORK})
foreach(header low/Low.h low/Private.h base/Base.h high/High.h loose/Loose.h build/Generated.h)
  file(WRITE ${tree}/${header} "#pragma once\n")
endforeach()
file(WRITE ${WORK}/low.layer "[checked]\n${tree}/low/Low.cpp\n[allowed]\n${tree}/low/Low.cpp\n"
  "${tree}/low/Low.h\n${tree}/low/Private.h\n${tree}/base/Base.h\n")

set(failures 0)
# Checks low/Low.cpp holding `includes`; `expected` is the start of the error, or "" for none.
function(check_case name includes expected)
  file(WRITE ${tree}/low/Low.cpp "// ${name}\n${includes}")
  file(REMOVE ${WORK}/stamp)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DTARGET=low -DDEPENDS=base -DLAYER_FILE=${WORK}/low.layer
            -DROOT=${tree} -DBUILD_ROOT=${tree}/build -DSTAMP=${WORK}/stamp -P ${CHECK}
    RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(expected STREQUAL "")
    set(passed FALSE)
    if(result EQUAL 0 AND EXISTS ${WORK}/stamp)
      set(passed TRUE)
    endif()
  else()
    string(FIND "${errors}" "${tree}/${expected}" at)
    set(passed FALSE)
    if(NOT result EQUAL 0 AND NOT at EQUAL -1 AND NOT EXISTS ${WORK}/stamp)
      set(passed TRUE)
    endif()
  endif()
  if(NOT passed)
    message(NOTICE "FAILED ${name}: expected '${expected}', exit ${result}:\n${errors}")
    math(EXPR count "${failures} + 1")
    set(failures ${count} PARENT_SCOPE)
  endif()
endfunction()

check_case("own, lower, system and generated headers pass"
  "#include \"low/Low.h\"\n#include \"Private.h\"\n#include \"base/Base.h\"\n#include <string>\n#include \"build/Generated.h\"\n#include <vector>\n"
  "")
check_case("a header above, named from the root"
  "#include \"low/Low.h\"\n#include \"high/High.h\"\n"
  "low/Low.cpp:3: error: low includes high/High.h")
check_case("a header above, named from the including file"
  "#include \"../high/High.h\"\n"
  "low/Low.cpp:2: error: low includes high/High.h")
check_case("a header above, in angle brackets and spaced"
  "\n  #  include <high/High.h>  // why\n"
  "low/Low.cpp:3: error: low includes high/High.h")
check_case("a header of no library"
  "#include \"base/Base.h\"\n#include \"loose/Loose.h\"\n"
  "low/Low.cpp:3: error: low includes loose/Loose.h")

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} layer check cases failed")
endif()
