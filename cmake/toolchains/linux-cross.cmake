# Cross-compiles for another Linux architecture with Debian's cross g++. The
# file that includes this one names the architecture:
#   LIFESPAN_CROSS_TRIPLE    GNU triple of the compilers and of /usr/TRIPLE
#   CMAKE_SYSTEM_PROCESSOR   the processor, as uname -m says it
#   LIFESPAN_QEMU            the qemu-user-static program that runs its code
#   LIFESPAN_QEMU_CPU        the processor it emulates: the architecture's
#                            baseline, where qemu has a model of it
#   LIFESPAN_DEB_ARCH        the Debian architecture of its packages
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${LIFESPAN_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${LIFESPAN_CROSS_TRIPLE}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${LIFESPAN_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
