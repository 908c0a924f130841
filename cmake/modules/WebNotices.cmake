# The licence notices that the page carries of the code compiled into it,
# as the Windows zip does: the program's own, emscripten's run-time code,
# musl's C library (libc++ and compiler-rt need none in compiled form) and
# Unicode's, whose data the grapheme break table is made from. Writes them
# to LIFESPAN_PAGE_NOTICES.
if(EXISTS ${EMSCRIPTEN_ROOT_PATH}/LICENSE)
  set(emscripten_licence ${EMSCRIPTEN_ROOT_PATH}/LICENSE)
else()
  # Debian's emscripten keeps its licence in its copyright file.
  set(emscripten_licence /usr/share/doc/emscripten/copyright)
endif()
set(LIFESPAN_EMSCRIPTEN_LICENSE ${emscripten_licence} CACHE FILEPATH
  "emscripten's licence: its LICENSE, or a copyright file in Debian's format")
set(LIFESPAN_MUSL_COPYRIGHT
  ${EMSCRIPTEN_ROOT_PATH}/system/lib/libc/musl/COPYRIGHT CACHE FILEPATH
  "musl's licence, as emscripten ships it")

# The paragraph of TEXT that begins with BEGINNING, up to the blank line
# that ends it; empty where there is none.
function(lifespan_paragraph text beginning result)
  string(FIND "\n\n${text}" "\n\n${beginning}" start)
  set(paragraph "")
  if(NOT start EQUAL -1)
    string(SUBSTRING "${text}" ${start} -1 paragraph)
    string(FIND "${paragraph}" "\n\n" end)
    string(SUBSTRING "${paragraph}" 0 ${end} paragraph)
  endif()
  set(${result} "${paragraph}" PARENT_SCOPE)
endfunction()

# Of a copyright file in Debian's format (DEP-5), the paragraph that covers
# every file (Files: *) and those that give the licences it names.
function(lifespan_debian_copyright file result)
  file(READ ${file} text)
  lifespan_paragraph("${text}" "Files: *\n" paragraph)
  if(paragraph STREQUAL "")
    lifespan_paragraph("${text}" "Files:\n *\n" paragraph)
  endif()
  if(NOT paragraph MATCHES "\nLicense: ([^\n]*)")
    message(FATAL_ERROR "${file} names no licence for Files: *")
  endif()
  string(REPLACE " or " ";" licences "${CMAKE_MATCH_1}")
  string(REPLACE " and " ";" licences "${licences}")
  set(notice "${paragraph}\n")
  foreach(licence IN LISTS licences)
    lifespan_paragraph("${text}" "License: ${licence}\n " licence_text)
    if(licence_text STREQUAL "")
      message(FATAL_ERROR "${file} has no text of the licence ${licence}")
    endif()
    string(APPEND notice "\n${licence_text}\n")
  endforeach()
  set(${result} "${notice}" PARENT_SCOPE)
endfunction()

file(READ ${LIFESPAN_EMSCRIPTEN_LICENSE} emscripten_notice)
if(emscripten_notice MATCHES "^Format: [^\n]*copyright-format")
  lifespan_debian_copyright(${LIFESPAN_EMSCRIPTEN_LICENSE} emscripten_notice)
endif()
file(READ ${PROJECT_SOURCE_DIR}/LICENSE lifespan_licence)
file(READ ${LIFESPAN_MUSL_COPYRIGHT} musl_licence)
file(READ ${PROJECT_SOURCE_DIR}/data/unicode/Unicode-License.txt
  unicode_licence)
# musl's own licence ends where its list of authors begins.
string(REGEX REPLACE "\n-+\nCopyright (.*)\n-+\n.*$" "\nCopyright \\1\n"
  musl_licence "${musl_licence}")
set(notices ${LIFESPAN_PAGE_NOTICES})
# Written as they are: the notices hold @ and ${ that no configuring may
# touch; rewritten only when they change, so the page is made again only
# then.
file(WRITE ${notices}.new
"lifespan ${PROJECT_VERSION}, and the code compiled into it.

${lifespan_licence}
This page contains emscripten's run-time code, under these terms:

${emscripten_notice}
It contains parts of musl, the C library. ${musl_licence}
Its grapheme break table is made from the Unicode Character Database 17.0:

${unicode_licence}")
file(COPY_FILE ${notices}.new ${notices} ONLY_IF_DIFFERENT)
