# The ways the tests are added, shared by every kind of test.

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
    # One emulated process a suite rather than one a test case.
    add_test(NAME ${name} COMMAND ${name})
    if(LIFESPAN_EMULATOR_FIXTURE)
      set_tests_properties(${name} PROPERTIES ${LIFESPAN_EMULATOR_FIXTURE})
    endif()
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
  endif()
endfunction()

# Adds the test \p name that runs the Python check \p script with the check's
# name, the emulator if there is one, and the arguments that follow. The
# check gives each run of the program time in proportion to how much slower
# the emulator runs it (LIFESPAN_EMULATOR_SLOWDOWN), and so does CTest.
function(lifespan_python_check name script check)
  set(slowdown 1)
  if(LIFESPAN_EMULATOR_SLOWDOWN)
    set(slowdown ${LIFESPAN_EMULATOR_SLOWDOWN})
  endif()
  math(EXPR timeout "300 * ${slowdown}")
  add_test(NAME ${name}
    COMMAND ${Python3_EXECUTABLE} ${script} ${check}
      ${CMAKE_CROSSCOMPILING_EMULATOR} ${ARGN})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout}
    ENVIRONMENT LIFESPAN_SLOWDOWN=${slowdown} ${LIFESPAN_EMULATOR_FIXTURE})
endfunction()
