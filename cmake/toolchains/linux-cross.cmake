# Cross-compiles for another Linux architecture with Debian's cross g++: the
# one that LIFESPAN_ARCH names, by its row of scripts/architectures, the one
# table of the architectures. Sets what the build reads of it:
#   LIFESPAN_CROSS_TRIPLE    GNU triple of the compilers and of /usr/TRIPLE
#   CMAKE_SYSTEM_PROCESSOR   the processor, as uname -m says it
#   LIFESPAN_QEMU            the qemu-user-static program that runs its code
#   LIFESPAN_QEMU_CPU        the processor it emulates, if qemu has a model
#   LIFESPAN_DEB_ARCH        the Debian architecture of its packages
# The linux-cross preset sets LIFESPAN_ARCH in the cache from the
# environment; the checks of the compiler are given it too.
set(CMAKE_SYSTEM_NAME Linux)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LIFESPAN_ARCH)

file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../../scripts/architectures row
  REGEX "^${LIFESPAN_ARCH} ")
if(LIFESPAN_ARCH STREQUAL "" OR row STREQUAL "")
  message(FATAL_ERROR
    "LIFESPAN_ARCH (\"${LIFESPAN_ARCH}\") names no row of \
scripts/architectures")
endif()
string(REGEX REPLACE " +" ";" fields "${row}")
list(GET fields 1 cross_gxx)
list(GET fields 3 CMAKE_SYSTEM_PROCESSOR)
list(GET fields 4 LIFESPAN_QEMU)
list(GET fields 5 LIFESPAN_QEMU_CPU)
string(REGEX REPLACE "^g\\+\\+-" "" LIFESPAN_CROSS_TRIPLE ${cross_gxx})
if(LIFESPAN_QEMU_CPU STREQUAL "-")
  set(LIFESPAN_QEMU_CPU "")
endif()
set(LIFESPAN_DEB_ARCH ${LIFESPAN_ARCH})

set(CMAKE_C_COMPILER ${LIFESPAN_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${LIFESPAN_CROSS_TRIPLE}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${LIFESPAN_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
