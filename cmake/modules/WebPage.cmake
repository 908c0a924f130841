# Everything the web build adds to the program: the page that holds it,
# with the licence notices of what is compiled into it.
set(LIFESPAN_PAGE_NOTICES ${PROJECT_BINARY_DIR}/page/notices.txt)
include(WebNotices)
find_program(LIFESPAN_PYTHON NAMES python3 REQUIRED)
find_path(LIFESPAN_TERSER terser/package.json
  PATHS /usr/share/nodejs ${EMSCRIPTEN_ROOT_PATH}/node_modules
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)

# Makes the page PAGE of the program TARGET: the page's markup and script,
# emscripten's code, the program and the notices in one file.
function(lifespan_add_page target page)
  set(room ${PROJECT_SOURCE_DIR}/src/console/web)
  set(sources ${room}/make_page.mjs ${room}/page.html ${room}/page.js)
  set(wasm $<TARGET_FILE_DIR:${target}>/$<TARGET_FILE_BASE_NAME:${target}>.wasm)
  add_custom_command(OUTPUT ${page}
    # Deflated by the system's zlib, which packs this program a tenth
    # smaller than the zlib built into node.
    COMMAND ${LIFESPAN_PYTHON} -c
      "import sys, zlib; open(sys.argv[2], 'wb').write(\
zlib.compress(open(sys.argv[1], 'rb').read(), 9))"
      ${wasm} ${wasm}.deflated
    # terser finds what it needs beside it, where node would not look.
    COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${LIFESPAN_TERSER}
      ${CMAKE_CROSSCOMPILING_EMULATOR} ${room}/make_page.mjs
      ${LIFESPAN_TERSER}/terser ${room}/page.html ${room}/page.js
      $<TARGET_FILE:${target}> ${wasm}.deflated ${LIFESPAN_PAGE_NOTICES} ${page}
    DEPENDS ${target} ${sources} ${LIFESPAN_PAGE_NOTICES}
    COMMENT "Making the page ${page}"
    VERBATIM)
  add_custom_target(${target}_html ALL DEPENDS ${page})
endfunction()

# The program is a page, read and written through the page's script.
target_link_libraries(lifespan PRIVATE lifespan_page)
lifespan_add_page(lifespan ${PROJECT_BINARY_DIR}/lifespan.html)
