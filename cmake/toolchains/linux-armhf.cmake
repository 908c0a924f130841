# Linux on armhf, run under qemu-arm-static.
set(LIFESPAN_CROSS_TRIPLE arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(LIFESPAN_QEMU qemu-arm-static)
set(LIFESPAN_DEB_ARCH armhf)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
