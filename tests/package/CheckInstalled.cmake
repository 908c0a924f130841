# Checks the program as users get it, then runs the installed copy on the
# typical answers through RunTranscript.cmake.
#
# MODE man:     MANUAL renders with no warning at all.
# MODE install: `cmake --install BUILD` into the staging folder WORK puts
#               the program at PROGRAM_PATH and its manual page at
#               MANUAL_PATH, the paths the build was configured with; the
#               program is built for the machine of TARGET_LIBC.
# MODE zip:     the Windows .zip PACKAGE unpacks to lifespan.exe beside a
#               README, the licence and the third-party notices, with CR LF
#               line ends.
#
# Given the link mode LINK, the program installed, packaged or zipped must
# need exactly the shared libraries of that mode (OBJDUMP reads a Windows
# program's).
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../support/LineEnds.cmake)

# Stops the check with \p condition_text unless the condition that follows
# holds.
function(require condition_text)
  if(NOT ${ARGN})
    message(FATAL_ERROR "${condition_text}")
  endif()
endfunction()

# Runs the command that follows, and stops the check with its output if it
# fails.
function(run_checked)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status
    OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${status}):\n${output}")
  endif()
endfunction()

# What the ELF header of \p file says it runs on: its class, byte order,
# machine and flags (which tell hard float from soft, one MIPS ABI from
# another), as hexadecimal digits.
function(elf_target file result)
  file(READ ${file} header OFFSET 0 LIMIT 52 HEX)
  string(SUBSTRING "${header}" 8 2 class) # 01 32-bit, 02 64-bit
  string(SUBSTRING "${header}" 10 2 order)
  string(SUBSTRING "${header}" 36 4 machine)
  if(class STREQUAL "01")
    string(SUBSTRING "${header}" 72 8 flags)
  else()
    string(SUBSTRING "${header}" 96 8 flags)
  endif()
  set(${result}
    "class ${class} order ${order} machine ${machine} flags ${flags}"
    PARENT_SCOPE)
endfunction()

# The shared libraries that \p program needs, exactly, for the link mode
# LINK: none at all when static; the C library and the C++ runtime's
# libraries when shared. A Windows program needs Windows' own DLLs alone.
set(needed_by_link_mode
  "static:"
  "shared:libc.so.6,libgcc_s.so.1,libstdc++.so.6")
set(windows_dlls KERNEL32.dll msvcrt.dll)

# Requires \p program to need the libraries of the link mode LINK, and no
# others.
function(require_needed_libraries program)
  if(WINDOWS)
    require("the Windows program is checked as a static build only"
      LINK STREQUAL "static")
    execute_process(COMMAND ${OBJDUMP} -p ${program}
      OUTPUT_VARIABLE headers RESULT_VARIABLE status)
    require("${OBJDUMP} cannot read ${program}" status EQUAL 0)
    string(REGEX MATCHALL "DLL Name: [^\n]+" needed "${headers}")
    list(TRANSFORM needed REPLACE "DLL Name: " "")
    set(expected ${windows_dlls})
  else()
    execute_process(COMMAND readelf -dlW ${program}
      OUTPUT_VARIABLE headers RESULT_VARIABLE status)
    require("readelf cannot read ${program}" status EQUAL 0)
    string(REGEX MATCHALL "Shared library: \\[[A-Za-z0-9._+-]+" needed
      "${headers}")
    list(TRANSFORM needed REPLACE "Shared library: \\[" "")
    set(expected)
    foreach(entry IN LISTS needed_by_link_mode)
      if(entry MATCHES "^${LINK}:(.*)$")
        string(REPLACE "," ";" expected "${CMAKE_MATCH_1}")
        set(known_mode TRUE)
      endif()
    endforeach()
    require("no libraries known for the link mode '${LINK}'" known_mode)
    # The maths library is linked by the C++ compiler's driver and kept
    # only where the linker keeps what nothing uses (the program uses none
    # of it).
    list(REMOVE_ITEM needed libm.so.6)
    # The dynamic loader is needed by name on some architectures only,
    # where the C runtime's code calls into it.
    if(headers MATCHES "program interpreter: ([^]\n]+)")
      get_filename_component(loader "${CMAKE_MATCH_1}" NAME)
      list(REMOVE_ITEM needed ${loader})
    endif()
  endif()
  list(SORT needed)
  list(SORT expected)
  require("${program} needs '${needed}', not '${expected}'"
    needed STREQUAL expected)
endfunction()

# Runs \p program on the typical answers through RunTranscript.cmake.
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
  run_checked(${CMAKE_COMMAND} -E env DESTDIR=${WORK}
    ${CMAKE_COMMAND} --install ${BUILD})
  require("no manual page at ${MANUAL_PATH}" EXISTS ${WORK}${MANUAL_PATH})
  # The program runs where the C library that it was built against runs.
  elf_target(${WORK}${PROGRAM_PATH} program)
  elf_target(${TARGET_LIBC} libc)
  require("the program is for ${program}, its C library for ${libc}"
    program STREQUAL libc)
  if(DEFINED LINK)
    require_needed_libraries(${WORK}${PROGRAM_PATH})
  endif()
  run_transcript(${WORK}${PROGRAM_PATH})
elseif(MODE STREQUAL "zip")
  file(REMOVE_RECURSE ${WORK})
  file(ARCHIVE_EXTRACT INPUT ${PACKAGE} DESTINATION ${WORK}/unpacked)
  file(GLOB folder ${WORK}/unpacked/lifespan-*-win64)
  foreach(text IN ITEMS README.txt LICENSE.txt THIRD-PARTY-NOTICES.txt)
    require("no ${text} beside the program" EXISTS ${folder}/${text})
    lifespan_read_bytes(${folder}/${text} bytes)
    lifespan_require_crlf("${bytes}" ${text})
  endforeach()
  if(DEFINED LINK)
    require_needed_libraries(${folder}/lifespan.exe)
  endif()
  run_transcript(${folder}/lifespan.exe)
else()
  message(FATAL_ERROR "unknown MODE '${MODE}'")
endif()
