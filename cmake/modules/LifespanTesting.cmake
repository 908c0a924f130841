# The ways the tests are added, shared by every kind of test.

# How many times slower than natively this build's programs may run, at
# worst, on a busy machine: 1, or the figure of the emulator that runs them
# (LIFESPAN_EMULATOR_SLOWDOWN). Every test's time limit is that many times
# what it gives natively, and the checks read it from LIFESPAN_SLOWDOWN for
# their own deadlines.
set(LIFESPAN_SLOWDOWN 1)
if(LIFESPAN_EMULATOR_SLOWDOWN)
  set(LIFESPAN_SLOWDOWN ${LIFESPAN_EMULATOR_SLOWDOWN})
endif()

# Gives each test named after \p seconds that many seconds, LIFESPAN_SLOWDOWN
# times over. No test is given less than a minute: a limit only tells a test
# that hangs from one that works, on a machine busy with other builds.
function(lifespan_time_limit seconds)
  math(EXPR timeout "${seconds} * ${LIFESPAN_SLOWDOWN}")
  set_property(TEST ${ARGN} PROPERTY TIMEOUT ${timeout})
  set_property(TEST ${ARGN} APPEND PROPERTY ENVIRONMENT
    LIFESPAN_SLOWDOWN=${LIFESPAN_SLOWDOWN})
endfunction()

# What every test that runs Python is given: the bytecode of the modules it
# imports is kept in the build tree, not beside them in the source.
set(LIFESPAN_PYTHON_ENVIRONMENT
  PYTHONPYCACHEPREFIX=${CMAKE_BINARY_DIR}/pycache)

# Adds the GoogleTest suite \p name built from the SOURCES that follow,
# linked with the LIBRARIES it tests and no others, so that an edit in one
# library rebuilds only the suites that test it.
function(lifespan_unit_test name)
  cmake_parse_arguments(PARSE_ARGV 1 suite "" "" "LIBRARIES;SOURCES")
  add_executable(${name} ${suite_SOURCES})
  target_link_libraries(${name} PRIVATE ${suite_LIBRARIES}
    lifespan_test_support lifespan_warnings GTest::gtest_main)
  if(EMSCRIPTEN)
    # A program for node, reading the build tree's files, its status seen;
    # compiled at once, which this emscripten's fetch cannot do under node.
    target_link_options(${name} PRIVATE -sENVIRONMENT=node -sNODERAWFS
      -sEXIT_RUNTIME -sWASM_ASYNC_COMPILATION=0)
  endif()
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    # One emulated process a suite rather than one a test case. The
    # longest, console_test, takes 14 s under qemu (armel), 12 s under node
    # and 4 s under Wine beside other builds: two minutes, LIFESPAN_SLOWDOWN
    # times over, end a suite that hangs within ten.
    add_test(NAME ${name} COMMAND ${name})
    if(LIFESPAN_EMULATOR_FIXTURE)
      set_tests_properties(${name} PROPERTIES ${LIFESPAN_EMULATOR_FIXTURE})
    endif()
    lifespan_time_limit(120 ${name})
  else()
    # Listing the suite's cases is a run of its own, which a busy machine
    # may hold up far beyond gtest's 5 s. Each case is then a test with a
    # limit of its own, so that one that hangs fails under its name: the
    # name its suite gives it (CaseNames.h), the one --gtest_filter takes
    # too, rather than its parameter printed. A minute does for either: the
    # slowest cases, under the sanitizers, take a second on a busy machine.
    math(EXPR seconds "60 * ${LIFESPAN_SLOWDOWN}")
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT ${seconds} PROPERTIES TIMEOUT ${seconds}
      NO_PRETTY_VALUES)
  endif()
endfunction()

# Adds the test \p name that runs the Python check \p script with the check's
# name, the emulator if there is one, and the arguments that follow.
function(lifespan_python_check name script check)
  add_test(NAME ${name}
    COMMAND ${Python3_EXECUTABLE} ${script} ${check}
      ${CMAKE_CROSSCOMPILING_EMULATOR} ${ARGN})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "${LIFESPAN_PYTHON_ENVIRONMENT}" ${LIFESPAN_EMULATOR_FIXTURE})
  lifespan_time_limit(300 ${name})
endfunction()
