# Linux on mipsel (MIPS32r2, o32), run under qemu-mipsel-static as a 24Kf, a
# MIPS32r2 with a float unit, as the architecture's baseline.
set(LIFESPAN_CROSS_TRIPLE mipsel-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR mips)
set(LIFESPAN_QEMU qemu-mipsel-static)
set(LIFESPAN_QEMU_CPU 24Kf)
set(LIFESPAN_DEB_ARCH mipsel)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
