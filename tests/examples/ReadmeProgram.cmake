# Fails unless the Markdown file README holds the source file PROGRAM, line for line, as an
# indented code block, so that the program a reader copies is the one CI builds.
#   cmake -DREADME=README.md -DPROGRAM=examples/qt-hello/main.cpp -P ReadmeProgram.cmake
file(READ ${README} readme)
file(READ ${PROGRAM} program)
# Every line that is not empty, indented by four spaces.
string(REGEX REPLACE "\n([^\n])" "\n    \\1" block "\n${program}")
string(SUBSTRING "${block}" 1 -1 block)
string(FIND "${readme}" "${block}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${README} does not hold ${PROGRAM} as it stands: copy it in again, "
                      "indented by four spaces")
endif()
