# The review run of a demonstration program in its real languages and a pseudo language made
# from its base: fails on any clipped text or leftover in a real language (the program's exit
# code), and checks that the report marks the pseudo language and names a picture and a page
# for each language. A pseudo language's problems are reported, not fatal.
#   cmake -DPROGRAM=vessa_demo -DLNGTOOL=lngtool -DLANGUAGES=dir -DWORK=dir -P DemoReview.cmake
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../RunCommand.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(language english russian ukrainian)
  file(COPY ${LANGUAGES}/${language}.lng DESTINATION ${WORK})
endforeach()
run(${LNGTOOL} pseudo ${WORK}/english.lng -o ${WORK}/pseudo.lng)
run(${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${PROGRAM} --review ${WORK})

file(READ ${WORK}/review.json report)
string(JSON count LENGTH "${report}" languages)
if(NOT count EQUAL 4)
  message(FATAL_ERROR "review.json lists ${count} languages, not 4")
endif()
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON language GET "${report}" languages ${i} language)
  string(JSON marked GET "${report}" languages ${i} pseudo)
  string(JSON page GET "${report}" languages ${i} page)
  string(JSON picture GET "${report}" languages ${i} windows 0 picture)
  set(expected OFF)
  if(language STREQUAL "pseudo")
    set(expected ON)
  endif()
  if((marked AND NOT expected) OR (expected AND NOT marked))
    message(FATAL_ERROR "${language} is marked pseudo: ${marked}")
  endif()
  foreach(file ${page} ${picture})
    if(NOT EXISTS ${WORK}/${file})
      message(FATAL_ERROR "the review names ${file}, which it did not write")
    endif()
  endforeach()
endforeach()
