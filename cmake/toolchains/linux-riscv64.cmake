# Linux on riscv64 (RV64GC, lp64d), run under qemu-riscv64-static as a SiFive
# U54, an RV64GC core, as the architecture's baseline.
set(LIFESPAN_CROSS_TRIPLE riscv64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(LIFESPAN_QEMU qemu-riscv64-static)
set(LIFESPAN_QEMU_CPU sifive-u54)
set(LIFESPAN_DEB_ARCH riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
