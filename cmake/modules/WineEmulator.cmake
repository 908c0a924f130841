# Runs the cross-built Windows programs under Wine, in a Wine folder and a
# home of this build tree's own so no test touches the user's ~/.wine, and
# with Wine's menu builder off, which would otherwise put a menu entry and
# icons for each shortcut an installer makes into the home's ~/.local/share.
# Debian's Wine keeps its server's socket in a short folder of its own
# outside the build tree, whose depth it then does not matter: in
# /run/user/UID/wine where the user has that folder, else in a wine-XXXXXX
# that it makes in /tmp and names in the Wine folder. It runs without TMPDIR,
# since Debian 13's Wine 10 aborts at its start ("free(): invalid pointer")
# whenever TMPDIR is set, whatever its value. wine-end, once the last test
# has run Wine, ends the server and removes that folder.
set(LIFESPAN_WINE_LOADER /usr/lib/wine/wine64 CACHE FILEPATH
  "Wine loader that runs the Windows build's programs")
get_filename_component(LIFESPAN_WINE_SERVER ${LIFESPAN_WINE_LOADER} DIRECTORY)
string(APPEND LIFESPAN_WINE_SERVER /wineserver)
set(LIFESPAN_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(LIFESPAN_WINE_HOME ${CMAKE_BINARY_DIR}/wine-home)
file(MAKE_DIRECTORY ${LIFESPAN_WINE_HOME})

file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/wine-run @ONLY CONTENT [[
#!/bin/sh
export WINEPREFIX='@LIFESPAN_WINE_PREFIX@'
export HOME='@LIFESPAN_WINE_HOME@'
unset TMPDIR
export WINEDLLOVERRIDES=winemenubuilder.exe=d
export WINEDEBUG=-all
exec '@LIFESPAN_WINE_LOADER@' "$@"
]])
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/wine-end @ONLY CONTENT [[
#!/bin/sh
# Ends the Wine folder's server, which lingers a few seconds after its last
# program, and removes the folder of its socket: server-DEVICE-INODE, the
# Wine folder's numbers in hexadecimal.
export WINEPREFIX='@LIFESPAN_WINE_PREFIX@'
unset TMPDIR
[ -d "$WINEPREFIX" ] || exit 0
'@LIFESPAN_WINE_SERVER@' -k 2>/dev/null
'@LIFESPAN_WINE_SERVER@' -w || exit
inode=$(stat -c %i "$WINEPREFIX")
server=server-$(stat -c %D "$WINEPREFIX")-$(printf %x "$inode")
runtime=/run/user/$(id -u)/wine
rm -rf "${runtime:?}/$server"
rmdir "$runtime" 2>/dev/null
name=$(cat "$WINEPREFIX/wineserver" 2>/dev/null)
case $name in
  wine-??????) rm -rf "/tmp/$name/$server" && { rmdir "/tmp/$name" || :; } ;;
esac
]])
foreach(script IN ITEMS wine-run wine-end)
  file(CHMOD ${CMAKE_BINARY_DIR}/${script}
    PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endforeach()
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
# How many times slower than natively a program may run under Wine, at
# worst, on a busy machine: the checks that run the program give it that
# much more time. A Windows program's start under Wine takes a second or
# more (its wineserver, its DLLs), a Linux program's a millisecond.
set(LIFESPAN_EMULATOR_SLOWDOWN 5)
