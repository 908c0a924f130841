# Runs PROGRAM (under EMULATOR, when one is given) with standard input from
# INPUT and checks that it exits with status 0 and prints exactly the bytes of
# EXPECTED. On a mismatch the output is kept in ACTUAL for a diff, and a
# failure shows the exit status and what the program (or the emulator) wrote
# to stderr, which is all there is to say why a start failed. A run takes
# milliseconds; it is given a minute, LIFESPAN_SLOWDOWN times over under an
# emulator, so that only a program that hangs runs out of time.
#
# With WINDOWS set, every line end must be CR LF and is compared as LF. The
# expected form feeds are left out there: the Windows program clears by
# running "cls", which under Wine writes nothing into redirected output.
set(slowdown 1)
if(DEFINED ENV{LIFESPAN_SLOWDOWN})
  set(slowdown $ENV{LIFESPAN_SLOWDOWN})
endif()
math(EXPR run_seconds "60 * ${slowdown}")
cmake_path(GET ACTUAL PARENT_PATH actual_folder)
file(MAKE_DIRECTORY ${actual_folder})
execute_process(
  COMMAND ${EMULATOR} ${PROGRAM}
  INPUT_FILE ${INPUT}
  OUTPUT_FILE ${ACTUAL}
  ERROR_VARIABLE errors
  RESULT_VARIABLE status
  TIMEOUT ${run_seconds})
if(errors STREQUAL "")
  set(how "${PROGRAM} ended with '${status}', nothing on stderr")
else()
  set(how "${PROGRAM} ended with '${status}', on stderr:\n${errors}")
endif()
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "${how}")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/LineEnds.cmake)
lifespan_read_bytes(${EXPECTED} expected)
lifespan_read_bytes(${ACTUAL} actual)
if(WINDOWS)
  string(REPLACE "0c " "" expected "${expected}")
  lifespan_require_crlf("${actual}" ${ACTUAL})
  string(REPLACE "0d 0a " "0a " actual "${actual}")
endif()
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR
    "output differs from ${EXPECTED}; see ${ACTUAL}\n${how}")
endif()
