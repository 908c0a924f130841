# Linux on armhf (ARMv7-A, VFPv3), run under qemu-arm-static as a Cortex-A8,
# the ARMv7-A core nearest the architecture's baseline (it adds NEON).
set(LIFESPAN_CROSS_TRIPLE arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(LIFESPAN_QEMU qemu-arm-static)
set(LIFESPAN_QEMU_CPU cortex-a8)
set(LIFESPAN_DEB_ARCH armhf)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
