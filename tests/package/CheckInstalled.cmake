# Checks the program as users get it, then runs the installed copy on the
# typical answers through RunTranscript.cmake.
#
# MODE man:     MANUAL renders with no warning at all.
# MODE install: `cmake --install BUILD --prefix WORK/usr` puts the program
#               under games/, its manual page under share/man/man6/ and the
#               licence and changelog under share/doc/lifespan/.
# MODE deb:     the .deb that CPack makes (section games, the architecture
#               DEB_ARCH, its program built for the machine of TARGET_LIBC)
#               unpacks into a scratch root with dpkg-deb -x.
# MODE lintian: `lintian --pedantic` finds no error and no warning in the
#               .deb, and no other note than the accepted ones below.
# MODE zip:     the Windows .zip unpacks to lifespan.exe beside a README,
#               the licence and the third-party notices, with CR LF line ends.
#
# Given the link mode LINK, the program installed, packaged or zipped must
# need exactly the shared libraries of that mode (OBJDUMP reads a Windows
# program's).
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../support/LineEnds.cmake)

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
  set(${result} "class ${class} order ${order} machine ${machine} flags ${flags}"
    PARENT_SCOPE)
endfunction()

# Every file that Debian wants beside the program, under the root \p root.
function(require_debian_layout root)
  foreach(file IN ITEMS share/man/man6/lifespan.6.gz
      share/doc/lifespan/copyright share/doc/lifespan/changelog.gz)
    require("no ${file} installed" EXISTS ${root}/${file})
  endforeach()
endfunction()

# Notes of lintian's that this package draws, each for a reason of its own.
set(accepted_lintian_notes
  # The program calls none of the C library functions that _FORTIFY_SOURCE
  # checks; the flag is on all the same.
  hardening-no-fortify-functions
  # CPack's strip keeps .comment, the compilers' version strings: a few
  # hundred bytes.
  binary-has-unneeded-section
  # 32-bit systems only: the one file call without large-file support is
  # open() inside the statically linked C++ runtime, which the program never
  # makes; its own code is built with _FILE_OFFSET_BITS=64.
  binary-file-built-without-LFS-support)

# The shared libraries that \p program needs, exactly, for the link mode
# LINK: none at all when static; the C library (and its dynamic loader) when
# the C++ runtime is linked in; the C++ runtime's libraries too when it is
# shared. A Windows program needs Windows' own DLLs alone.
set(needed_by_link_mode
  "static:"
  "static-cxx:libc.so.6"
  "shared:libc.so.6,libgcc_s.so.1,libm.so.6,libstdc++.so.6")
set(windows_dlls KERNEL32.dll msvcrt.dll)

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
  require_debian_layout(${WORK}/usr)
  if(DEFINED LINK)
    require_needed_libraries(${WORK}/usr/games/lifespan)
  endif()
  run_transcript(${WORK}/usr/games/lifespan)
elseif(MODE STREQUAL "deb")
  make_package(DEB "*.deb")
  execute_process(COMMAND dpkg-deb -f ${package} Section
    OUTPUT_VARIABLE section OUTPUT_STRIP_TRAILING_WHITESPACE)
  require("section '${section}', not games" section STREQUAL "games")
  run_checked(dpkg-deb -x ${package} ${WORK}/root)
  execute_process(COMMAND dpkg-deb -f ${package} Architecture
    OUTPUT_VARIABLE architecture OUTPUT_STRIP_TRAILING_WHITESPACE)
  require("the package says ${architecture}, not ${DEB_ARCH}"
    architecture STREQUAL DEB_ARCH)
  # The program runs where the C library that it was built against runs.
  elf_target(${WORK}/root/usr/games/lifespan program)
  elf_target(${TARGET_LIBC} libc)
  require("the program is for ${program}, its C library for ${libc}"
    program STREQUAL libc)
  require_debian_layout(${WORK}/root/usr)
  if(DEFINED LINK)
    require_needed_libraries(${WORK}/root/usr/games/lifespan)
  endif()
  run_transcript(${WORK}/root/usr/games/lifespan)
elseif(MODE STREQUAL "lintian")
  make_package(DEB "*.deb")
  execute_process(COMMAND lintian --pedantic --display-info
      --display-experimental ${package}
    OUTPUT_VARIABLE report ERROR_VARIABLE errors RESULT_VARIABLE status)
  require("lintian could not check ${package}:\n${errors}" status LESS 2)
  string(REGEX MATCHALL "(^|\n)[A-Z]: lifespan[^:]*: [A-Za-z0-9-]+" notes
    "${report}")
  foreach(note IN LISTS notes)
    string(REGEX REPLACE "^\n?([A-Z]):.*: ([A-Za-z0-9-]+)$" "\\1;\\2" note
      "${note}")
    list(GET note 0 kind)
    list(GET note 1 tag)
    if(kind MATCHES "[EW]" OR NOT tag IN_LIST accepted_lintian_notes)
      message(FATAL_ERROR "lintian: ${kind}: ${tag}\n${report}")
    endif()
  endforeach()
elseif(MODE STREQUAL "zip")
  make_package(ZIP "*.zip")
  file(ARCHIVE_EXTRACT INPUT ${package} DESTINATION ${WORK}/unpacked)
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
