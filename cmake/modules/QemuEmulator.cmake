# Runs the cross-built Linux programs under qemu-user, with the target's own
# libraries from Debian's cross packages, so the tests run here as they would
# on the machine itself.
find_program(LIFESPAN_QEMU_PROGRAM ${LIFESPAN_QEMU} REQUIRED
  PATHS /usr/bin NO_DEFAULT_PATH)

file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/qemu-run @ONLY CONTENT [[
#!/bin/sh
exec '@LIFESPAN_QEMU_PROGRAM@' -L '/usr/@LIFESPAN_CROSS_TRIPLE@' "$@"
]])
file(CHMOD ${CMAKE_BINARY_DIR}/qemu-run
  PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
  WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/qemu-run)
