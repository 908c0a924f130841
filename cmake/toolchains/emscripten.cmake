# Builds the web page with emscripten: its own toolchain file, from the
# emscripten that EMSCRIPTEN names, or the one of the emsdk that EMSDK
# names, or else Debian's.
if(DEFINED ENV{EMSCRIPTEN})
  set(LIFESPAN_EMSCRIPTEN $ENV{EMSCRIPTEN})
elseif(DEFINED ENV{EMSDK})
  set(LIFESPAN_EMSCRIPTEN $ENV{EMSDK}/upstream/emscripten)
else()
  set(LIFESPAN_EMSCRIPTEN /usr/share/emscripten)
endif()
set(emscripten_toolchain
  ${LIFESPAN_EMSCRIPTEN}/cmake/Modules/Platform/Emscripten.cmake)
if(NOT EXISTS ${emscripten_toolchain})
  message(FATAL_ERROR "No emscripten at ${LIFESPAN_EMSCRIPTEN}: install "
    "Debian's emscripten, or set EMSDK to an emsdk or EMSCRIPTEN to an "
    "emscripten folder")
endif()
include(${emscripten_toolchain})

# Debian's node does not search Debian's folder of node modules, where
# the script optimiser that emcc runs at each link finds its parser
# (acorn); an emsdk brings its own.
set(debian_node_modules /usr/share/nodejs)
if(LIFESPAN_EMSCRIPTEN STREQUAL "/usr/share/emscripten" AND
    EXISTS ${debian_node_modules}/acorn)
  set(CMAKE_CXX_LINKER_LAUNCHER
    ${CMAKE_COMMAND} -E env NODE_PATH=${debian_node_modules})
endif()

# How many times slower than natively a program may run under node, at
# worst, on a busy machine: the checks that run the program give it that
# much more time. The unit tests, one node process a suite, took six times
# as long as the native cases of the same suites beside other builds.
set(LIFESPAN_EMULATOR_SLOWDOWN 5)
