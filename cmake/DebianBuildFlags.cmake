# Debian's build flags, every hardening feature on: stack protector,
# _FORTIFY_SOURCE, relro and bind-now, and -ffile-prefix-map of the source
# folder, so no build path reaches the program.
find_program(LIFESPAN_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)

set(host_architecture)
if(LIFESPAN_DEB_ARCH)
  set(host_architecture DEB_HOST_ARCH=${LIFESPAN_DEB_ARCH})
endif()

function(lifespan_debian_flags name result)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
      ${host_architecture} ${LIFESPAN_DPKG_BUILDFLAGS} --get ${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  set(${result} "${flags}" PARENT_SCOPE)
endfunction()

lifespan_debian_flags(CPPFLAGS preprocessor_flags)
lifespan_debian_flags(CXXFLAGS compiler_flags)
lifespan_debian_flags(LDFLAGS linker_flags)
string(APPEND CMAKE_CXX_FLAGS " ${preprocessor_flags} ${compiler_flags}")
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${linker_flags}")
