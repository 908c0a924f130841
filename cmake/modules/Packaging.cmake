# The source release. The packages are each platform's own: the web page
# (below), the Windows .zip and installer (Windows.cmake), the Debian
# package (debian/) and the RPM (packaging/rpm/).
if(EMSCRIPTEN)
  # The page is a release of its own, one file beside the packages.
  set(page ${CMAKE_BINARY_DIR}/packages/lifespan-${PROJECT_VERSION}-web.html)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_BINARY_DIR}/lifespan.html ${page}
    DEPENDS lifespan_html ${PROJECT_BINARY_DIR}/lifespan.html
    COMMENT "Making the page lifespan-${PROJECT_VERSION}-web.html"
    VERBATIM)
  add_custom_target(page ALL DEPENDS ${page})
  return()
endif()

if(EXISTS ${PROJECT_SOURCE_DIR}/.git)
  # The source release: the files of the last commit under one top folder,
  # as .gitattributes exports them. Every time stamp is the commit's, the
  # modes and line ends are fixed here and not by the builder's git
  # configuration, and gzip -n leaves out its own name and time.
  set(release lifespan-${PROJECT_VERSION})
  set(tarball ${CMAKE_BINARY_DIR}/packages/${release}.tar.gz)
  add_custom_command(
    OUTPUT ${tarball}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packages
    COMMAND git -C ${PROJECT_SOURCE_DIR} -c tar.umask=0022
      -c core.autocrlf=false -c core.eol=lf archive --format=tar
      --prefix=${release}/ -o ${CMAKE_BINARY_DIR}/packages/${release}.tar HEAD
    COMMAND gzip -9 -n -f ${CMAKE_BINARY_DIR}/packages/${release}.tar
    COMMENT "Making the source release ${release}.tar.gz"
    VERBATIM)
  add_custom_target(dist DEPENDS ${tarball})
endif()
