# Runs the cross-built Windows programs under Wine, in a Wine folder and a
# home of this build tree's own so no test touches the user's ~/.wine, and
# with Wine's menu builder off, which would otherwise put a menu entry and
# icons for each shortcut an installer makes into the home's ~/.local/share.
# Debian's Wine makes its server's folder (wine-XXXXXX, with the socket) in
# TMPDIR and leaves it there: a temporary folder of the build tree's own.
# Debian 13's Wine 10 aborts at its start ("free(): invalid pointer")
# whenever TMPDIR is set, whatever its value: there it runs without one, and
# the folder stays in /tmp.
set(LIFESPAN_WINE_LOADER /usr/lib/wine/wine64 CACHE FILEPATH
  "Wine loader that runs the Windows build's programs")
set(LIFESPAN_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(LIFESPAN_WINE_HOME ${CMAKE_BINARY_DIR}/wine-home)
set(LIFESPAN_WINE_TMPDIR ${CMAKE_BINARY_DIR}/wine-tmp)
file(MAKE_DIRECTORY ${LIFESPAN_WINE_HOME})
execute_process(COMMAND ${LIFESPAN_WINE_LOADER} --version
  OUTPUT_VARIABLE wine_version OUTPUT_STRIP_TRAILING_WHITESPACE)
set(LIFESPAN_WINE_TEMPORARY "unset TMPDIR")
if(wine_version MATCHES "^wine-([0-9]+)" AND CMAKE_MATCH_1 LESS 10)
  file(MAKE_DIRECTORY ${LIFESPAN_WINE_TMPDIR})
  set(LIFESPAN_WINE_TEMPORARY "export TMPDIR='${LIFESPAN_WINE_TMPDIR}'")
endif()

file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/wine-run @ONLY CONTENT [[
#!/bin/sh
export WINEPREFIX='@LIFESPAN_WINE_PREFIX@'
export HOME='@LIFESPAN_WINE_HOME@'
@LIFESPAN_WINE_TEMPORARY@
export WINEDLLOVERRIDES=winemenubuilder.exe=d
export WINEDEBUG=-all
exec '@LIFESPAN_WINE_LOADER@' "$@"
]])
file(CHMOD ${CMAKE_BINARY_DIR}/wine-run
  PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
  WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
# How many times slower than natively a program may run under Wine, at
# worst, on a busy machine: the checks that run the program give it that
# much more time. A Windows program's start under Wine takes a second or
# more (its wineserver, its DLLs), a Linux program's a millisecond.
set(LIFESPAN_EMULATOR_SLOWDOWN 5)
