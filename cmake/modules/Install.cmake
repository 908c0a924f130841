# Where `cmake --install` puts the program on Linux: the program in a games
# folder and its manual page in section 6, both below the prefix. Debian
# keeps games in /usr/games; Fedora puts them in /usr/bin
# (-DLIFESPAN_INSTALL_GAMESDIR=bin). A distribution installs the copyright
# file and the changelog itself, and compresses the page its own way.
include(GNUInstallDirs)

# A STRING, like GNUInstallDirs' own: a relative value given on the command
# line stays relative to the prefix (a PATH would be made absolute against
# the current folder).
set(LIFESPAN_INSTALL_GAMESDIR games CACHE STRING
  "Where the program goes, below the prefix (Debian: games, Fedora: bin)")

configure_file(man/lifespan.6.in lifespan.6 @ONLY)

install(TARGETS lifespan RUNTIME DESTINATION ${LIFESPAN_INSTALL_GAMESDIR})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/lifespan.6
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
