# A pseudo language of the base language file BASE, in each style, passes what a translation
# must pass: check --base, msgfmt's checks of its PO file, and import-po --strict, which gives
# the pseudo language again byte for byte.
#   cmake -DLNGTOOL=lngtool -DBASE=english.lng -DWORK=dir -P PseudoLanguage.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../RunCommand.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(style accented bidi)
  set(pseudo ${WORK}/pseudo-${style})
  run(${LNGTOOL} pseudo ${BASE} -o ${pseudo}.lng --style ${style})
  run(${LNGTOOL} check --base ${BASE} ${pseudo}.lng)
  run(${LNGTOOL} export-po ${BASE} ${pseudo}.lng -o ${pseudo}.po)
  run(msgfmt --check --check-accelerators=& -o /dev/null ${pseudo}.po)
  run(${LNGTOOL} import-po --strict ${BASE} ${pseudo}.po -o ${pseudo}-again.lng)
  run(${CMAKE_COMMAND} -E compare_files ${pseudo}.lng ${pseudo}-again.lng)
endforeach()
