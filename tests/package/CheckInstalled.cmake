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

# The Debian architecture that the ELF header of \p program names.
function(elf_debian_architecture program result)
  file(READ ${program} header OFFSET 0 LIMIT 20 HEX)
  string(SUBSTRING "${header}" 8 2 class)  # 01 32-bit, 02 64-bit
  string(SUBSTRING "${header}" 10 2 order) # 01 little, 02 big endian
  if(order STREQUAL "01")
    string(SUBSTRING "${header}" 38 2 high)
    string(SUBSTRING "${header}" 36 2 low)
  else()
    string(SUBSTRING "${header}" 36 2 high)
    string(SUBSTRING "${header}" 38 2 low)
  endif()
  set(machines "3e02:amd64" "b702:arm64" "2801:armhf" "0301:i386"
    "1602:s390x")
  set(architecture "unknown machine ${high}${low}, class ${class}")
  foreach(entry IN LISTS machines)
    string(REPLACE ":" ";" entry "${entry}")
    list(GET entry 0 key)
    list(GET entry 1 name)
    if("${high}${low}${class}" STREQUAL "00${key}")
      set(architecture ${name})
    endif()
  endforeach()
  set(${result} ${architecture} PARENT_SCOPE)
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
  execute_process(COMMAND dpkg-deb -f ${package} Architecture
    OUTPUT_VARIABLE architecture OUTPUT_STRIP_TRAILING_WHITESPACE)
  elf_debian_architecture(${WORK}/root/usr/bin/lifespan machine)
  require("the package says ${architecture}, its program is for ${machine}"
    architecture STREQUAL machine)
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
