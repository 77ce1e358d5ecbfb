# run(COMMAND ARGS...) for the tests' CMake scripts: runs a command and stops the script with
# the command, its exit code and its output when it fails; its output is logged either way.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    string(JOIN " " command ${ARGN})
    message(FATAL_ERROR "${command} failed (${code}):\n${out}${err}")
  endif()
  if(out)
    message(STATUS "${out}")
  endif()
endfunction()
