# Debian's build flags, every hardening feature on (stack protector,
# _FORTIFY_SOURCE, relro and bind-now) and large files on 32-bit systems.
# Its -ffile-prefix-map is left to the project's own, which holds for a path
# with blanks too. Where dpkg is not (another distribution, another system),
# the build goes on with the compiler's own flags and says so.
find_program(LIFESPAN_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT LIFESPAN_DPKG_BUILDFLAGS)
  message(WARNING "LIFESPAN_DEBIAN_BUILD_FLAGS is on, but dpkg-buildflags "
    "is not here: building without Debian's build flags")
  return()
endif()

set(host_architecture)
if(LIFESPAN_DEB_ARCH)
  set(host_architecture DEB_HOST_ARCH=${LIFESPAN_DEB_ARCH})
endif()

# Sets \p result to what dpkg-buildflags gives for the flags \p name.
function(lifespan_debian_flags name result)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env
      "DEB_BUILD_MAINT_OPTIONS=hardening=+all future=+lfs \
reproducible=-fixfilepath,-fixdebugpath"
      ${host_architecture} ${LIFESPAN_DPKG_BUILDFLAGS} --get ${name}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  set(${result} "${flags}" PARENT_SCOPE)
endfunction()

lifespan_debian_flags(CPPFLAGS preprocessor_flags)
lifespan_debian_flags(CXXFLAGS compiler_flags)
lifespan_debian_flags(LDFLAGS linker_flags)
string(APPEND CMAKE_CXX_FLAGS " ${preprocessor_flags} ${compiler_flags}")
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${linker_flags}")
