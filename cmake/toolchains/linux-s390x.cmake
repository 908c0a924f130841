# Linux on s390x, run under qemu-s390x-static. qemu models none of IBM's
# machines, so its own processor runs the code, with every instruction it has.
set(LIFESPAN_CROSS_TRIPLE s390x-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(LIFESPAN_QEMU qemu-s390x-static)
set(LIFESPAN_DEB_ARCH s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
