# Runs the cross-built Linux programs under qemu-user, with the target's own
# libraries from Debian's cross packages, so the tests run here as they would
# on the machine itself.
find_program(LIFESPAN_QEMU_PROGRAM ${LIFESPAN_QEMU} REQUIRED
  PATHS /usr/bin NO_DEFAULT_PATH)

# The processor is the architecture's baseline where scripts/architectures
# names one, so an instruction that the oldest supported machine lacks stops
# a test; qemu's own choice has them all.
set(qemu_cpu)
if(LIFESPAN_QEMU_CPU)
  set(qemu_cpu "-cpu '${LIFESPAN_QEMU_CPU}' ")
endif()
# The loader comes from /usr/TRIPLE, and so must the libraries: where the
# same architecture's own packages are installed too (multiarch), the loader
# would otherwise find their C library in /lib/TRIPLE, of another version.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/qemu-run @ONLY CONTENT [[
#!/bin/sh
exec '@LIFESPAN_QEMU_PROGRAM@' @qemu_cpu@-L '/usr/@LIFESPAN_CROSS_TRIPLE@' \
  -E 'LD_LIBRARY_PATH=/usr/@LIFESPAN_CROSS_TRIPLE@/lib' "$@"
]])
file(CHMOD ${CMAKE_BINARY_DIR}/qemu-run
  PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
  WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/qemu-run)
# How many times slower than natively a program may run under qemu, at worst,
# on a busy machine: the checks that run the program give it that much more
# time. qemu translates every instruction, and each start loads the
# target's libraries through it.
set(LIFESPAN_EMULATOR_SLOWDOWN 5)
