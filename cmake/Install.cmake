# Where `cmake --install` puts the program, and the packages CPack makes of
# it: a .deb on Linux, a .zip with a short README on Windows.
include(GNUInstallDirs)

if(WIN32)
  configure_file(packaging/README-windows.txt.in README.txt @ONLY
    NEWLINE_STYLE CRLF)
  install(TARGETS lifespan RUNTIME DESTINATION .)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README.txt DESTINATION .)
else()
  configure_file(man/lifespan.6.in lifespan.6 @ONLY)
  add_custom_command(
    OUTPUT lifespan.6.gz
    COMMAND gzip -9 -n -k -f lifespan.6
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/lifespan.6
    COMMENT "Compressing the manual page")
  add_custom_target(manual ALL DEPENDS lifespan.6.gz)
  install(TARGETS lifespan RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/lifespan.6.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()

set(CPACK_PACKAGE_NAME lifespan)
set(CPACK_PACKAGE_VENDOR "The lifespan developers")
set(CPACK_PACKAGE_CONTACT "The lifespan developers <lifespan@lists.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "estimate the day you will die")
set(CPACK_PACKAGE_DESCRIPTION [[
A small console program that asks your name, your date of birth, a few
habits and moods and today's date, and estimates with a simple additive
model the day on which you will die, your age then, and the years and
days you have left.]])
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win64)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  if(LIFESPAN_DEB_ARCH)
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${LIFESPAN_DEB_ARCH})
  endif()
endif()

include(CPack)
