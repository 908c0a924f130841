# Linux on ppc64el (little-endian POWER, ELFv2), run under qemu-ppc64le-static
# as a POWER8, the architecture's baseline.
set(LIFESPAN_CROSS_TRIPLE powerpc64le-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(LIFESPAN_QEMU qemu-ppc64le-static)
set(LIFESPAN_QEMU_CPU power8)
set(LIFESPAN_DEB_ARCH ppc64el)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
