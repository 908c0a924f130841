# Linux on armel (ARMv5TE, soft float), run under qemu-arm-static as an
# XScale PXA270: an ARMv5TE with no float unit, as the architecture's baseline.
set(LIFESPAN_CROSS_TRIPLE arm-linux-gnueabi)
set(CMAKE_SYSTEM_PROCESSOR armv5tel)
set(LIFESPAN_QEMU qemu-arm-static)
set(LIFESPAN_QEMU_CPU pxa270)
set(LIFESPAN_DEB_ARCH armel)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
