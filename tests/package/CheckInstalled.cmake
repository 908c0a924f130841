# Checks the program as users get it, then runs the installed copy on the
# typical answers through RunTranscript.cmake.
#
# MODE man:     MANUAL renders with no warning at all.
# MODE install: `cmake --install BUILD --prefix WORK/usr` puts the program
#               under bin/ and its manual page under share/man/man6/.
# MODE deb:     the .deb that CPack makes (section games) unpacks into a
#               scratch root with dpkg-deb -x.
# MODE zip:     the Windows .zip unpacks to lifespan.exe beside a README.
cmake_minimum_required(VERSION 3.25)

function(require condition_text)
  if(NOT ${ARGN})
    message(FATAL_ERROR "${condition_text}")
  endif()
endfunction()

function(run_checked)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status
    OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${status}):\n${output}")
  endif()
endfunction()

# Makes the package of this build and returns its path in package.
function(make_package generator pattern)
  file(REMOVE_RECURSE ${WORK})
  run_checked(${CMAKE_CPACK_COMMAND} -G ${generator} -B ${WORK}/packages
    --config ${BUILD}/CPackConfig.cmake)
  file(GLOB packages ${WORK}/packages/${pattern})
  list(LENGTH packages count)
  require("expected one ${pattern}, found '${packages}'" count EQUAL 1)
  set(package ${packages} PARENT_SCOPE)
endfunction()

function(run_transcript program)
  run_checked(${CMAKE_COMMAND} -DEMULATOR=${EMULATOR} -DWINDOWS=${WINDOWS}
    -DPROGRAM=${program} -DINPUT=${INPUT} -DEXPECTED=${EXPECTED}
    -DACTUAL=${WORK}/typical.actual -P ${TRANSCRIPT_SCRIPT})
endfunction()

if(MODE STREQUAL "man")
  execute_process(COMMAND groff -ww -z -man ${MANUAL}
    RESULT_VARIABLE status ERROR_VARIABLE warnings)
  require("groff failed on ${MANUAL}" status EQUAL 0)
  if(NOT warnings STREQUAL "")
    message(FATAL_ERROR "${MANUAL} renders with warnings:\n${warnings}")
  endif()
elseif(MODE STREQUAL "install")
  file(REMOVE_RECURSE ${WORK})
  run_checked(${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/usr)
  require("no manual page installed"
    EXISTS ${WORK}/usr/share/man/man6/lifespan.6.gz)
  run_transcript(${WORK}/usr/bin/lifespan)
elseif(MODE STREQUAL "deb")
  make_package(DEB "*.deb")
  execute_process(COMMAND dpkg-deb -f ${package} Section
    OUTPUT_VARIABLE section OUTPUT_STRIP_TRAILING_WHITESPACE)
  require("section '${section}', not games" section STREQUAL "games")
  run_checked(dpkg-deb -x ${package} ${WORK}/root)
  require("no manual page in the package"
    EXISTS ${WORK}/root/usr/share/man/man6/lifespan.6.gz)
  run_transcript(${WORK}/root/usr/bin/lifespan)
elseif(MODE STREQUAL "zip")
  make_package(ZIP "*.zip")
  file(ARCHIVE_EXTRACT INPUT ${package} DESTINATION ${WORK}/unpacked)
  file(GLOB folder ${WORK}/unpacked/lifespan-*-win64)
  require("no README.txt beside the program" EXISTS ${folder}/README.txt)
  run_transcript(${folder}/lifespan.exe)
else()
  message(FATAL_ERROR "unknown MODE '${MODE}'")
endif()
