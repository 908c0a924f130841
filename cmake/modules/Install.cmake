# Where `cmake --install` puts the program on Linux, as Debian keeps a game:
# the program in games/, its manual page in section 6, the machine-readable
# copyright file and the changelog in the package's doc folder.
include(GNUInstallDirs)

set(LIFESPAN_INSTALL_GAMESDIR games CACHE PATH
  "Where the program goes, below the prefix: Debian puts games in games/")

# The licence's own words, as the paragraphs of a machine-readable
# copyright file: each line indented, each blank line a lone dot.
file(READ LICENSE licence)
string(REGEX REPLACE "^.*\n\n(Permission is hereby)" "\\1" licence
  "${licence}")
string(REGEX REPLACE "\n+$" "" licence "${licence}")
string(REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REPLACE "\n" "\n " LIFESPAN_LICENSE_PARAGRAPHS " ${licence}")
configure_file(packaging/copyright.in copyright @ONLY)
configure_file(man/lifespan.6.in lifespan.6 @ONLY)

# gzip -n leaves out the name and time, so the same text packs the same.
foreach(page IN ITEMS lifespan.6 changelog)
  if(page STREQUAL "changelog")
    set(source ${PROJECT_SOURCE_DIR}/packaging/changelog)
  else()
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${page})
  endif()
  add_custom_command(
    OUTPUT ${page}.gz
    COMMAND gzip -9 -n -c ${source} > ${page}.gz
    DEPENDS ${source}
    COMMENT "Compressing ${page}")
endforeach()
add_custom_target(manual ALL DEPENDS lifespan.6.gz changelog.gz)

install(TARGETS lifespan RUNTIME DESTINATION ${LIFESPAN_INSTALL_GAMESDIR})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/lifespan.6.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright
  ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
