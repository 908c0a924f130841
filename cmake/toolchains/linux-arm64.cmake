# Linux on arm64 (ARMv8-A), run under qemu-aarch64-static as a Cortex-A53,
# an ARMv8-A core, as the architecture's baseline.
set(LIFESPAN_CROSS_TRIPLE aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(LIFESPAN_QEMU qemu-aarch64-static)
set(LIFESPAN_QEMU_CPU cortex-a53)
set(LIFESPAN_DEB_ARCH arm64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
