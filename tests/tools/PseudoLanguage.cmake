# A pseudo language of the base language file BASE, in each style, passes what a translation
# must pass: check --base, msgfmt's checks of its PO file, and import-po --strict, which gives
# the pseudo language again byte for byte.
#   cmake -DLNGTOOL=lngtool -DBASE=english.lng -DWORK=dir -P PseudoLanguage.cmake
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    string(JOIN " " command ${ARGN})
    message(FATAL_ERROR "${command} failed (${code}):\n${out}${err}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(style accented bidi)
  set(pseudo ${WORK}/pseudo-${style})
  run(${LNGTOOL} pseudo ${BASE} -o ${pseudo}.lng --style ${style})
  run(${LNGTOOL} check --base ${BASE} ${pseudo}.lng --ignore brackets,end-punctuation)
  run(${LNGTOOL} export-po ${BASE} ${pseudo}.lng -o ${pseudo}.po)
  run(msgfmt --check --check-accelerators=& -o /dev/null ${pseudo}.po)
  run(${LNGTOOL} import-po --strict --ignore brackets,end-punctuation ${BASE} ${pseudo}.po -o ${pseudo}-again.lng)
  run(${CMAKE_COMMAND} -E compare_files ${pseudo}.lng ${pseudo}-again.lng)
endforeach()
