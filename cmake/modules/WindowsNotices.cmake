# The texts that travel with the Windows program, with CR LF line ends:
# README.txt, LICENSE.txt, and THIRD-PARTY-NOTICES.txt with the licences of
# the runtime code that the toolchain links into lifespan.exe, taken from the
# toolchain packages' own copyright files. Sets LIFESPAN_WINDOWS_TEXTS.
set(LIFESPAN_RUNTIME_NOTICES
  "/usr/share/doc/mingw-w64-x86-64-dev/copyright:the mingw-w64 runtime and \
winpthreads (libmingw32, libmingwex, libwinpthread)"
  "/usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright:the GCC \
runtime (libstdc++ and libgcc, under the GCC Runtime Library Exception)"
  CACHE STRING "Copyright files of the runtime code linked in, each FILE:WHAT")

set(notices "lifespan.exe contains code of the following runtime \
libraries, linked in by the toolchain that built it, and a table made from \
Unicode's data. Their licences and notices follow, as their Debian packages \
and Unicode give them.\n")
# The grapheme break table is made from the Unicode files of the source.
set(notice_entries ${LIFESPAN_RUNTIME_NOTICES}
  "${PROJECT_SOURCE_DIR}/data/unicode/Unicode-License.txt:the Unicode \
Character Database 17.0 (the grapheme break table)")
foreach(entry IN LISTS notice_entries)
  string(FIND "${entry}" ":" colon)
  string(SUBSTRING "${entry}" 0 ${colon} file)
  math(EXPR after "${colon} + 1")
  string(SUBSTRING "${entry}" ${after} -1 what)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "${file}, the notices of ${what}, is missing")
  endif()
  file(READ ${file} text)
  string(APPEND notices "\n\n==== ${what} ====\n\n${text}")
endforeach()

set(texts ${CMAKE_CURRENT_BINARY_DIR}/windows-texts)
# Written as they are: the notices hold @ and ${ that no configuring may touch.
string(REPLACE "\n" "\r\n" notices "${notices}")
file(WRITE ${texts}/THIRD-PARTY-NOTICES.txt "${notices}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt.in
  ${texts}/README.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${texts}/LICENSE.txt @ONLY
  NEWLINE_STYLE CRLF)
set(LIFESPAN_WINDOWS_TEXTS ${texts}/README.txt ${texts}/LICENSE.txt
  ${texts}/THIRD-PARTY-NOTICES.txt)
