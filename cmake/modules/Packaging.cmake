# The packages CPack makes of what is installed, a .deb laid out as Debian
# packages a game on Linux, a .zip on Windows, and the source release.
if(EMSCRIPTEN)
  # The page is a release of its own, one file beside the packages.
  set(page ${CMAKE_BINARY_DIR}/packages/lifespan-${PROJECT_VERSION}-web.html)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:lifespan> ${page}
    DEPENDS lifespan
    COMMENT "Making the page lifespan-${PROJECT_VERSION}-web.html"
    VERBATIM)
  add_custom_target(page ALL DEPENDS ${page})
  return()
endif()

set(CPACK_PACKAGE_NAME lifespan)
set(CPACK_PACKAGE_VENDOR ${LIFESPAN_VENDOR})
set(CPACK_PACKAGE_CONTACT
  "The lifespan developers <developers@lifespan.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "estimate the day you will die")
set(CPACK_PACKAGE_DESCRIPTION [[
A small console program that asks your name, your date of birth, a few
habits and moods and today's date, and estimates with a simple additive
model the day on which you will die, your age then, and the years and
days you have left.]])
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)

if(NOT WIN32)
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # Where there is no dpkg there is no .deb to make, and nothing to ask it.
  find_program(LIFESPAN_DPKG dpkg)
  set(deb_architecture ${LIFESPAN_DEB_ARCH})
  set(shlibdeps_search)
  if(LIFESPAN_DEB_ARCH)
    # Debian's cross packages keep the target's libraries in /usr/TRIPLE/lib,
    # and its loader in lib64 where the architecture wants it there.
    foreach(folder IN ITEMS lib lib64)
      if(IS_DIRECTORY /usr/${LIFESPAN_CROSS_TRIPLE}/${folder})
        list(APPEND shlibdeps_search -l/usr/${LIFESPAN_CROSS_TRIPLE}/${folder})
      endif()
    endforeach()
  elseif(LIFESPAN_DPKG)
    execute_process(COMMAND ${LIFESPAN_DPKG} --print-architecture
      OUTPUT_VARIABLE deb_architecture OUTPUT_STRIP_TRAILING_WHITESPACE
      COMMAND_ERROR_IS_FATAL ANY)
  endif()
  if(deb_architecture)
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${deb_architecture})
    configure_file(packaging/DebianDepends.cmake.in DebianDepends.cmake.in
      @ONLY)
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/DebianDepends.cmake
      INPUT ${CMAKE_BINARY_DIR}/DebianDepends.cmake.in)
    set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/DebianDepends.cmake)
  endif()
endif()

# CPack's own source package: the tree less what building and checking leave
# in it. The release tarball is made from what git tracks (target dist).
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME lifespan-${PROJECT_VERSION})
set(CPACK_SOURCE_IGNORE_FILES "/build/" "/[.]git" "__pycache__")

include(CPack)

if(EXISTS ${PROJECT_SOURCE_DIR}/.git)
  # The source release: the files of the last commit under one top folder,
  # every time stamp the commit's own, so it packs the same every time.
  set(release lifespan-${PROJECT_VERSION})
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/packages/${release}.tar.gz
    COMMAND git -C ${PROJECT_SOURCE_DIR} archive --format=tar
      --prefix=${release}/ -o ${CMAKE_BINARY_DIR}/packages/${release}.tar HEAD
    COMMAND gzip -9 -n -f ${CMAKE_BINARY_DIR}/packages/${release}.tar
    COMMENT "Making the source release ${release}.tar.gz"
    VERBATIM)
  add_custom_target(dist DEPENDS ${CMAKE_BINARY_DIR}/packages/${release}.tar.gz)
endif()
