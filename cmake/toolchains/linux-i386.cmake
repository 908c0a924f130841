# Linux on i386 (i686), run under qemu-i386-static as a Pentium II, an i686,
# as the architecture's baseline.
set(LIFESPAN_CROSS_TRIPLE i686-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(LIFESPAN_QEMU qemu-i386-static)
set(LIFESPAN_QEMU_CPU pentium2)
set(LIFESPAN_DEB_ARCH i386)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
