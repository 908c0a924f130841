# Linux on mips64el (MIPS64r2, n64), run under qemu-mips64el-static as a 5KEf,
# a MIPS64r2 with a float unit, as the architecture's baseline.
set(LIFESPAN_CROSS_TRIPLE mips64el-linux-gnuabi64)
set(CMAKE_SYSTEM_PROCESSOR mips64)
set(LIFESPAN_QEMU qemu-mips64el-static)
set(LIFESPAN_QEMU_CPU 5KEf)
set(LIFESPAN_DEB_ARCH mips64el)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
