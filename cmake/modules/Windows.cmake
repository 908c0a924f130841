# Everything the Windows build adds to the program: its resources, the texts
# that travel with it, where it installs, its installer, and Wine to run it
# where it was cross-compiled.
if(CMAKE_CROSSCOMPILING)
  include(WineEmulator)
endif()
include(WindowsResources)
include(WindowsNotices)

install(TARGETS lifespan RUNTIME DESTINATION .)
install(FILES ${LIFESPAN_WINDOWS_TEXTS} DESTINATION .)
set(CPACK_GENERATOR ZIP)
set(CPACK_SYSTEM_NAME win64)

include(WindowsInstaller)
