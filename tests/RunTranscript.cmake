# Runs PROGRAM with standard input from INPUT and checks that it exits with
# status 0 and prints exactly the bytes of EXPECTED. On a mismatch the output
# is kept in ACTUAL for a diff.
cmake_path(GET ACTUAL PARENT_PATH actual_folder)
file(MAKE_DIRECTORY ${actual_folder})
execute_process(
  COMMAND ${PROGRAM}
  INPUT_FILE ${INPUT}
  OUTPUT_FILE ${ACTUAL}
  RESULT_VARIABLE status
  TIMEOUT 20)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "${PROGRAM} ended with '${status}', not 0")
endif()
file(READ ${EXPECTED} expected HEX)
file(READ ${ACTUAL} actual HEX)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "output differs from ${EXPECTED}; see ${ACTUAL}")
endif()
